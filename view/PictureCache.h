#pragma once
// Decoded pictures of icon pages, ready to copy onto the grid.
//
// Pages stay raw bytes in the model and decoding one costs far more than
// copying its pixels, so every picture is decoded once and kept here, keyed
// by the page's PageId (a page that changes is a new page with a new id) and
// by how it is drawn. Pictures are made at the device resolution of the
// target so that high-density screens get pixel-exact copies.

#include "model/Icon.h"

#include <QCache>
#include <QImage>

#include <cstdint>
#include <unordered_set>

namespace tavrin {

class PictureCache {
public:
    // maxBytes bounds the pixels kept; the least recently used go first.
    explicit PictureCache(int64_t maxBytes = int64_t(128) << 20);

    // The page at its own size, drawn with its transparency. Null when the
    // page cannot be decoded.
    QImage Natural(const Icon& icon, uint16_t page, qreal dpr);
    // The page drawn over an opaque white bitmap of its own size, then
    // scaled (nearest pixel) to width x height: transparent parts show white.
    QImage Stretched(const Icon& icon, uint16_t page, int width, int height, qreal dpr);

    // Forgets every picture of a page whose id is not in live.
    void Retain(const std::unordered_set<uint64_t>& live);
    void Clear() { cache_.clear(); }

    int Count() const { return static_cast<int>(cache_.size()); }
    // How many pages have been decoded so far; lets tests see cache hits.
    int64_t Decodes() const { return decodes_; }

private:
    struct Key {
        uint64_t pageId = 0;
        int width = 0;   // 0 for the natural size
        int height = 0;
        int dpr100 = 100;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& k, size_t seed = 0) {
            return qHashMulti(seed, k.pageId, k.width, k.height, k.dpr100);
        }
    };

    QImage Decode(const Icon& icon, uint16_t page);
    QImage Remember(const Key& key, QImage picture);

    QCache<Key, QImage> cache_;
    int64_t decodes_ = 0;
};

}  // namespace tavrin
