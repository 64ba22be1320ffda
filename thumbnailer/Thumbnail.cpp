#include "Thumbnail.h"

#include "model/IcoFile.h"
#include "model/Icon.h"
#include "model/IconList.h"
#include "platform/ErrorAdapter.h"
#include "platform/IconImageDecoder.h"
#include "platform/PageHeader.h"
#include "platform/SafeFile.h"
#include "plugins/FormatRegistry.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace tavrin {

namespace {

// A thumbnail is of one small picture; larger files are not icon files.
constexpr uint64_t kMaxAniFile = uint64_t(64) << 20;

bool IsTag(const ByteReader& r, uint64_t offset, const char* tag) {
    return r.Has(offset, 4) && std::memcmp(r.Slice(offset, 4).data(), tag, 4) == 0;
}

// The first "icon" chunk of a LIST "fram" chunk, or an empty span.
std::span<const uint8_t> FirstIconChunk(const ByteReader& list) {
    for (uint64_t at = 4; at + 8 <= list.Size();) {
        const uint32_t size = list.U32(at + 4);
        if (IsTag(list, at, "icon")) return list.Slice(at + 8, size);
        at += 8 + uint64_t(size) + (size & 1);
    }
    return {};
}

std::unique_ptr<Icon> LoadAni(const std::string& file, std::string& error) {
    auto icon = std::make_unique<Icon>();
    const bool read = CaptureFailure(error, [&] {
        const Bytes bytes = ReadWholeFile(file, kMaxAniFile);
        const std::span<const uint8_t> frame = FirstAniFrame(bytes);
        if (frame.empty()) throw Error("no icon frame in this animated cursor");
        ReadIcoStream(frame, *icon);
    });
    if (!read) return nullptr;
    if (icon->PageCount() == 0) {
        error = "no icon in this file";
        return nullptr;
    }
    return icon;
}

}  // namespace

std::span<const uint8_t> FirstAniFrame(std::span<const uint8_t> file) {
    const ByteReader r(file);
    if (!IsTag(r, 0, "RIFF") || !IsTag(r, 8, "ACON")) return {};
    try {
        for (uint64_t at = 12; at + 8 <= r.Size();) {
            const uint32_t size = r.U32(at + 4);
            if (IsTag(r, at, "LIST") && r.Has(at + 8, size) && IsTag(r, at + 8, "fram"))
                return FirstIconChunk(r.Sub(at + 8, size));
            at += 8 + uint64_t(size) + (size & 1);
        }
    } catch (const ReadError&) {
    }
    return {};
}

std::unique_ptr<Icon> LoadFirstIcon(FormatRegistry& registry, const std::string& file, std::string& error) {
    // Animated cursors, by name or by content, show their first frame as it is.
    if (registry.ImportExtension(file) == "ANI") return LoadAni(file, error);
    IconList list;
    int count = 0;
    if (!registry.OpenFile(list, file, count)) {
        error = registry.LastError;
        return nullptr;
    }
    if (list.Count() == 0 || list.Items(0).PageCount() == 0) {
        error = "no icon in this file";
        return nullptr;
    }
    return list.Extract(0);
}

int ThumbnailPage(const Icon& icon, int size) {
    // The smallest page at least as large as asked (scaling down keeps
    // detail), else the largest; of pages of one size, the deepest.
    int best = -1;
    long long bestSide = 0;
    int bestBits = 0;
    for (int i = 0; i < icon.PageCount(); ++i) {
        const PageHeader h = icon.PageFormat(static_cast<uint16_t>(i));
        const long long side = std::max<long long>(h.biWidth, h.ImageHeight());
        const bool better = best < 0 || (side >= size && (bestSide < size || side < bestSide)) ||
                            (side < size && bestSide < size && side > bestSide) ||
                            (side == bestSide && h.biBitCount > bestBits);
        if (better) {
            best = i;
            bestSide = side;
            bestBits = h.biBitCount;
        }
    }
    return std::max(best, 0);
}

bool RenderThumbnail(const Icon& icon, int size, Bytes& png, std::string& error) {
    if (icon.PageCount() == 0 || size < 1) {
        error = "no page to show";
        return false;
    }
    const Bytes& page = icon.Page(static_cast<uint16_t>(ThumbnailPage(icon, size)));
    QImage image;
    if (!CaptureFailure(error, [&] { image = ReadIconImage(page); })) return false;
    if (IsPngData(page) && image.width() <= size && image.height() <= size) {
        png = page;
        return true;
    }
    if (image.width() > size || image.height() > size)
        image = image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG")) {
        error = "the thumbnail could not be encoded";
        return false;
    }
    png.assign(encoded.begin(), encoded.end());
    return true;
}

}  // namespace tavrin
