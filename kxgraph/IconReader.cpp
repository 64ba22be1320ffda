/*
 * Reads ICO and CUR files with our own icon decoder instead of ImageMagick. LoadEntry reads the
 * file and hands its bytes to IconFrames, which walks the icon directory and keeps the pages whose
 * header is acceptable, up to kMaxIconPages of them. FrameOfPage then decodes each kept page into
 * a Frame of ARGB words, and StoreFrames puts the frames into the record. Both C entry points
 * share LoadIconFile, so ICO and CUR take exactly the same path.
 */
#include "IconReader.h"
#include "kxgraph/CodecEntry.h"

#include "MagickCodec.h"
#include "platform/ByteReader.h"
#include "platform/IcoDirectory.h"
#include "platform/IconImageDecoder.h"
#include "platform/Messages.h"
#include "platform/PageHeader.h"

namespace tavrin::kxgraph {

namespace {

Frame FrameOfPage(std::span<const uint8_t> page, uint32_t index) {
    const QImage decoded = DecodeIconImage(page);
    if (decoded.isNull()) throw CodecError(ER_BADIMAGE, "undecodable page");
    // Straight (not premultiplied) alpha, as the record carries it.
    const QImage image = decoded.convertToFormat(QImage::Format_ARGB32);
    Frame frame;
    frame.width = static_cast<uint32_t>(image.width());
    frame.height = static_cast<uint32_t>(image.height());
    // Checked before the reserve, so an oversized page throws before anything is allocated.
    CheckSize(frame.width, frame.height);
    frame.argb.reserve(uint64_t(frame.width) * frame.height);
    for (int y = 0; y < image.height(); ++y) {
        // Copied row by row because QImage rows may be padded; ARGB32 words are already in the
        // 0xAARRGGBB form of the frame.
        const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        frame.argb.insert(frame.argb.end(), row, row + image.width());
    }
    // The same slot MagickCodec fills with the frame's index.
    frame.values[2] = index;
    return frame;
}

int LoadIconFile(const char* filename, INFOSTR* info) {
    return LoadEntry(filename, info, [](const Bytes& bytes) { return IconFrames(bytes); });
}

}  // namespace

std::vector<Frame> IconFrames(std::span<const uint8_t> stream) {
    // The pages an icon takes in: those with a usable header, at most
    // kMaxIconPages of them.
    std::vector<std::span<const uint8_t>> pages;
    try {
        ForEachIcoImage(stream, [&](std::span<const uint8_t> image) {
            const auto header = ReadPageHeader(image);
            // Pages with an unusable header and pages past the cap are skipped without an error.
            if (header && header->Acceptable() && pages.size() < size_t(kMaxIconPages)) pages.push_back(image);
        });
    } catch (const ReadError&) {
        throw CodecError(ER_NONIMAGE, msg::kNotIconFile);
    } catch (const Error& e) {
        // A page cut short by the end of the file, in the words of the walk.
        throw FileContentError(ER_BADIMAGE, e.what());
    }
    // Only pages that were skipped, or an empty directory, lead here.
    if (pages.empty()) throw CodecError(ER_NONIMAGE, "");
    std::vector<Frame> frames;
    // The index counts only the kept pages, not the pages of the directory.
    for (size_t i = 0; i < pages.size(); ++i) frames.push_back(FrameOfPage(pages[i], static_cast<uint32_t>(i)));
    return frames;
}

}  // namespace tavrin::kxgraph

extern "C" {
int ico_load_image(const char* filename, INFOSTR* info) { return tavrin::kxgraph::LoadIconFile(filename, info); }
int cur_load_image(const char* filename, INFOSTR* info) { return tavrin::kxgraph::LoadIconFile(filename, info); }
}
