#include "CursorXcursor.h"

#include "CursorFrames.h"
#include "IconPagesForSizes.h"
#include "model/CursorAnimation.h"
#include "platform/Error.h"
#include "platform/Messages.h"

#include <QImage>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace tavrin {

namespace {

uint32_t Premultiplied(uint32_t argb) {
    const uint32_t a = argb >> 24;
    const auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
    return a << 24 | scale(argb >> 16 & 0xff) << 16 | scale(argb >> 8 & 0xff) << 8 | scale(argb & 0xff);
}

uint32_t Straight(uint32_t argb) {
    const uint32_t a = argb >> 24;
    if (a == 0) return 0;
    const auto scale = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return a << 24 | scale(argb >> 16 & 0xff) << 16 | scale(argb >> 8 & 0xff) << 8 | scale(argb & 0xff);
}

// The sides of the pages of a cursor's first frame, smallest first.
std::set<int> PageSides(const Icon& cursor) {
    std::set<int> sides;
    for (int i = 0; i < cursor.PageCount(); ++i) {
        const PageHeader h = cursor.PageFormat(static_cast<uint16_t>(i));
        sides.insert(std::max<int>(h.biWidth, h.ImageHeight()));
    }
    return sides;
}

// An image as a page: straight alpha, on a transparent square anchored at
// the top left so that the hotspot stays where it was.
Bytes PageOf(const XcursorImage& image) {
    const int side = static_cast<int>(std::max(image.width, image.height));
    QImage square(side, side, QImage::Format_ARGB32);
    square.fill(0);
    for (uint32_t y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(square.scanLine(static_cast<int>(y)));
        for (uint32_t x = 0; x < image.width; ++x) row[x] = Straight(image.argb[size_t(y) * image.width + x]);
    }
    return EncodeSquarePage(square);
}

// The frames of each nominal size, sizes in the order the file first names them.
using SizeFrames = std::vector<std::pair<uint32_t, std::vector<const XcursorImage*>>>;

SizeFrames FramesBySize(const XcursorData& data) {
    SizeFrames sizes;
    for (const XcursorImage& image : data.images) {
        // Larger pictures than a page may hold are left out.
        if (image.width > uint32_t(kMaxPageSide) || image.height > uint32_t(kMaxPageSide)) continue;
        auto at = std::find_if(sizes.begin(), sizes.end(), [&](const auto& s) { return s.first == image.nominalSize; });
        if (at == sizes.end()) at = sizes.insert(sizes.end(), {image.nominalSize, {}});
        at->second.push_back(&image);
    }
    if (sizes.size() > size_t(Icon::kMaxPages)) sizes.resize(size_t(Icon::kMaxPages));
    return sizes;
}

// Frame number frame of the cursor: of each size its frame of that number,
// or its last for a size with fewer frames.
void AddFrame(Icon& icon, const SizeFrames& sizes, size_t frame) {
    for (const auto& [nominal, frames] : sizes) {
        const XcursorImage& image = *frames[std::min(frame, frames.size() - 1)];
        icon.AddCursorImage(PageOf(image), {static_cast<uint16_t>(std::min<uint32_t>(image.xhot, 0xffff)),
                                            static_cast<uint16_t>(std::min<uint32_t>(image.yhot, 0xffff))});
    }
}

// Milliseconds as jiffies (1/60 s), rounded, within the rates kept.
uint32_t Jiffies(uint32_t delayMs) { return KeptRate(static_cast<uint32_t>((uint64_t(delayMs) * 60 + 500) / 1000)); }

}  // namespace

XcursorData CursorToXcursor(const Icon& cursor) {
    XcursorData data;
    for (const int side : PageSides(cursor)) {
        for (CursorFramePixels& step : CursorFrames(cursor, side)) {
            XcursorImage image;
            image.nominalSize = static_cast<uint32_t>(side);
            image.width = static_cast<uint32_t>(step.width);
            image.height = static_cast<uint32_t>(step.height);
            image.xhot = std::min<uint32_t>(step.hotspot.x, image.width - 1);
            image.yhot = std::min<uint32_t>(step.hotspot.y, image.height - 1);
            image.delayMs = step.delayMs;
            image.argb.reserve(step.pixels.size());
            for (const uint32_t pixel : step.pixels) image.argb.push_back(Premultiplied(pixel));
            data.images.push_back(std::move(image));
        }
    }
    if (data.images.empty()) throw Error(msg::kIconHasNoImages);
    return data;
}

std::unique_ptr<Icon> XcursorToCursor(const XcursorData& data, const std::string& name) {
    const SizeFrames sizes = FramesBySize(data);
    if (sizes.empty()) throw Error(msg::XcursorDamaged(msg::kXcursorNoImages));
    size_t frameCount = 0;
    for (const auto& size : sizes) frameCount = std::max(frameCount, size.second.size());

    auto cursor = std::make_unique<Icon>();
    AddFrame(*cursor, sizes, 0);
    if (frameCount > 1) {
        auto animation = std::make_shared<CursorAnimation>();
        // The pace is that of the size with the most frames.
        const auto& paced = *std::max_element(
            sizes.begin(), sizes.end(), [](const auto& a, const auto& b) { return a.second.size() < b.second.size(); });
        for (size_t f = 0; f < frameCount; ++f) {
            animation->rates.push_back(Jiffies(paced.second[f]->delayMs));
            if (f == 0) continue;
            auto frame = std::make_shared<Icon>();
            AddFrame(*frame, sizes, f);
            animation->laterFrames.push_back(std::move(frame));
        }
        cursor->SetAnimation(std::move(animation));
    }
    cursor->SetName(name);
    cursor->Modified = false;
    return cursor;
}

}  // namespace tavrin
