#include "IconReader.h"

#include "MagickCodec.h"
#include "model/IcoFile.h"
#include "model/Icon.h"
#include "platform/IconImageDecoder.h"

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
    CheckSize(frame.width, frame.height);
    frame.argb.reserve(uint64_t(frame.width) * frame.height);
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        frame.argb.insert(frame.argb.end(), row, row + image.width());
    }
    frame.values[2] = index;
    return frame;
}

int LoadIconFile(const char* filename, INFOSTR* info) {
    if (info == nullptr) return ER_SYSERR;
    return Guard([&] { StoreFrames(*info, IconFrames(ReadInput(filename))); });
}

}  // namespace

std::vector<Frame> IconFrames(std::span<const uint8_t> stream) {
    Icon icon;
    std::string error;
    if (!ReadIcoStream(stream, icon, error) || icon.PageCount() == 0) throw CodecError(ER_NONIMAGE, error);
    std::vector<Frame> frames;
    for (int i = 0; i < icon.PageCount(); ++i)
        frames.push_back(FrameOfPage(icon.Page(static_cast<uint16_t>(i)), static_cast<uint32_t>(i)));
    return frames;
}

}  // namespace tavrin::kxgraph

extern "C" {
int ico_load_image(const char* filename, INFOSTR* info) { return tavrin::kxgraph::LoadIconFile(filename, info); }
int cur_load_image(const char* filename, INFOSTR* info) { return tavrin::kxgraph::LoadIconFile(filename, info); }
}
