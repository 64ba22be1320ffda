#include "PictureCache.h"

#include "platform/Error.h"
#include "platform/IconImageDecoder.h"

#include <QPainter>

#include <cmath>
#include <memory>

namespace tavrin {

namespace {

// Pages smaller than this decode in less time than it takes to hand them
// to the worker and back (a 48 x 48 DIB page in some 20 microseconds).
constexpr int64_t kAheadMinPixels = 64 * 64;

int DprKey(qreal dpr) { return static_cast<int>(std::lround(dpr * 100)); }

int DeviceSize(int logical, qreal dpr) { return std::max(1, static_cast<int>(std::lround(logical * dpr))); }

// Cost in KiB so that the limit fits QCache's int.
qsizetype CostOf(const QImage& picture) { return std::max<qsizetype>(1, picture.sizeInBytes() / 1024); }

}  // namespace

PictureCache::PictureCache(int64_t maxBytes)
    : cache_(static_cast<qsizetype>(std::max<int64_t>(1, (maxBytes - maxBytes / 4) / 1024))), ahead_(maxBytes / 4) {}

QImage PictureCache::Decode(const Icon& icon, uint16_t page) {
    // The page at its own size on a plain screen is the page decoded, as
    // when a cell shows a page both at its own size and stretched.
    const uint64_t id = icon.PageId(page);
    if (const QImage* natural = cache_.object(Key{id, 0, 0, 100})) return *natural;
    if (!icon.PageUsable(page)) return QImage();  // shows as nothing, as an undecodable page does
    ++decodes_;
    if (std::optional<QImage> made = ahead_.Take(id)) {
        ++decodedAhead_;
        return *std::move(made);
    }
    try {
        return DecodeIconImage(icon.Page(page));
    } catch (const Error&) {
        return QImage();  // a page its file no longer gives shows as nothing, as a bad page does
    }
}

QImage PictureCache::Remember(const Key& key, QImage picture) {
    cache_.insert(key, new QImage(picture), CostOf(picture));
    return picture;
}

QImage PictureCache::Natural(const Icon& icon, uint16_t page, qreal dpr) {
    const Key key{icon.PageId(page), 0, 0, DprKey(dpr)};
    if (const QImage* hit = cache_.object(key)) return *hit;
    QImage picture = Decode(icon, page);
    if (!picture.isNull() && key.dpr100 != 100) {
        picture = picture.scaled(DeviceSize(picture.width(), dpr), DeviceSize(picture.height(), dpr),
                                 Qt::IgnoreAspectRatio, Qt::FastTransformation);
        picture.setDevicePixelRatio(dpr);
    }
    return Remember(key, std::move(picture));
}

QImage PictureCache::Stretched(const Icon& icon, uint16_t page, int width, int height, qreal dpr) {
    const Key key{icon.PageId(page), width, height, DprKey(dpr)};
    if (const QImage* hit = cache_.object(key)) return *hit;
    QImage picture;
    const QImage decoded = Decode(icon, page);
    const PageHeader h = icon.PageFormat(page);
    if (!decoded.isNull() && width > 0 && height > 0 && h.ImageHeight() > 0) {
        // The opaque bitmap has the page's stated size; its fresh white shows
        // through wherever the page is transparent.
        QImage opaque(h.biWidth, h.ImageHeight(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        {
            QPainter p(&opaque);
            p.drawImage(0, 0, decoded);
        }
        picture = opaque.scaled(DeviceSize(width, dpr), DeviceSize(height, dpr), Qt::IgnoreAspectRatio,
                                Qt::FastTransformation);
        picture.setDevicePixelRatio(dpr);
    }
    return Remember(key, std::move(picture));
}

void PictureCache::DecodeAhead(const std::vector<Wanted>& wanted, qreal dpr) {
    // Pictures the worker made for what was wanted before are kept as the
    // pages decoded (see Decode), in case the grid goes there after all.
    for (auto& [id, picture] : ahead_.TakeReady()) {
        ++decodes_;
        ++decodedAhead_;
        Remember(Key{id, 0, 0, 100}, std::move(picture));
    }
    std::vector<PictureDecoder::Job> jobs;
    std::unordered_set<uint64_t> queued;
    for (const Wanted& w : wanted) {
        const PageHeader h = w.icon->PageFormat(w.page);
        if (int64_t(h.biWidth) * h.ImageHeight() < kAheadMinPixels || !w.icon->PageUsable(w.page)) continue;
        const uint64_t id = w.icon->PageId(w.page);
        const bool kept =
            cache_.contains(Key{id, w.width, w.height, DprKey(dpr)}) || cache_.contains(Key{id, 0, 0, 100});
        if (kept || !queued.insert(id).second) continue;
        try {
            jobs.push_back({id, std::make_shared<const Bytes>(w.icon->Page(w.page))});
        } catch (const Error&) {
            // The paint meets the same failure and shows the page as nothing.
        }
    }
    ahead_.Queue(std::move(jobs));
}

void PictureCache::Retain(const std::unordered_set<uint64_t>& live) {
    for (const Key& key : cache_.keys())
        if (!live.contains(key.pageId)) cache_.remove(key);
    ahead_.Retain(live);
}

void PictureCache::Clear() {
    cache_.clear();
    ahead_.Cancel();
}

}  // namespace tavrin
