#pragma once
// Decoded pictures of icon pages, ready to copy onto the grid.
//
// Pages stay raw bytes in the model and decoding one costs far more than
// copying its pixels, so every picture is decoded once and kept here, keyed
// by the page's PageId (a page that changes is a new page with a new id) and
// by how it is drawn. Pictures are made at the device resolution of the
// target so that high-density screens get pixel-exact copies.
//
// Pages wanted soon (the next screen of the grid) can be decoded ahead on a
// worker thread (PictureDecoder); a picture asked for before the worker has
// made it is decoded here, or waited for when the worker is at it, so a
// caller always gets the picture.

#include "PictureDecoder.h"
#include "model/Icon.h"

#include <QCache>
#include <QImage>

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace tavrin {

class PictureCache {
public:
    // maxBytes bounds the pixels kept, a quarter of it for pictures decoded
    // ahead and not yet asked for; the least recently used go first.
    explicit PictureCache(int64_t maxBytes = int64_t(128) << 20);

    // The page at its own size, drawn with its transparency. Null when the
    // page cannot be decoded.
    QImage Natural(const Icon& icon, uint16_t page, qreal dpr);
    // The page drawn over an opaque white bitmap of its own size, then
    // scaled (nearest pixel) to width x height: transparent parts show white.
    QImage Stretched(const Icon& icon, uint16_t page, int width, int height, qreal dpr);

    // A picture wanted soon: page of icon at its own size (width 0) or
    // stretched to width x height, as Natural and Stretched make them.
    struct Wanted {
        const Icon* icon = nullptr;
        uint16_t page = 0;
        int width = 0;
        int height = 0;
    };
    // Has the worker decode the pages of wanted whose pictures are not kept
    // yet, the first first, in place of what was wanted before; pages under
    // 64 x 64 pixels are left to the paint, which decodes them faster than
    // they come back. Their bytes are read here; a page that cannot be read
    // is left to the paint too.
    void DecodeAhead(const std::vector<Wanted>& wanted, qreal dpr);

    // Forgets every picture of a page whose id is not in live.
    void Retain(const std::unordered_set<uint64_t>& live);
    void Clear();

    int Count() const { return static_cast<int>(cache_.size()); }
    // How many pages have been decoded so far, here or ahead; lets tests
    // see cache hits.
    int64_t Decodes() const { return decodes_; }
    // How many of them the worker had decoded ahead.
    int64_t DecodedAhead() const { return decodedAhead_; }
    PictureDecoder& Ahead() { return ahead_; }

private:
    struct Key {
        uint64_t pageId = 0;
        int width = 0;  // 0 for the natural size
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
    PictureDecoder ahead_;
    int64_t decodes_ = 0;
    int64_t decodedAhead_ = 0;
};

}  // namespace tavrin
