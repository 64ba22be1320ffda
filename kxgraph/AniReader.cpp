// Animated cursors: a RIFF "ACON" file whose frames are ICO/CUR streams,
// with an optional play sequence ("seq ") and per-step rates ("rate").

#include "IconReader.h"
#include "MagickCodec.h"
#include "platform/AniChunks.h"

#include <cstdlib>
#include <cstring>

namespace tavrin::kxgraph {

namespace {

constexpr uint32_t kMaxFrames = 4096;

struct Ani {
    uint32_t defaultRate = 0;
    uint64_t pixels = 0;  // of all frames together
    std::vector<Frame> frames;
    std::vector<uint32_t> sequence;
    std::vector<uint32_t> rates;
};

Ani ParseAni(std::span<const uint8_t> file) {
    if (!IsAniFile(file)) throw CodecError(ER_NONIMAGE, "not RIFF ACON");
    const AniChunks chunks = ReadAniChunks(file);
    if (!chunks.header) throw CodecError(ER_NONIMAGE, "no anih");
    if ((chunks.header->U32(32) & kAniIconFrames) == 0) throw CodecError(ER_NOTSUPPORT, "raw frames");
    Ani ani;
    ani.defaultRate = chunks.header->U32(28);
    ani.sequence = chunks.sequence;
    ani.rates = chunks.rates;
    for (std::span<const uint8_t> data : chunks.frames) {
        if (ani.frames.size() >= kMaxFrames) throw CodecError(ER_BADIMAGE, "too many frames");
        // A frame is one icon; its first page is the picture.
        std::vector<Frame> pages = IconFrames(data);
        pages[0].values[2] = static_cast<uint32_t>(ani.frames.size());
        ani.pixels += uint64_t(pages[0].width) * pages[0].height;
        if (ani.pixels > KX_MAX_PIXELS) throw CodecError(ER_BADIMAGE, "frames too large together");
        ani.frames.push_back(std::move(pages[0]));
    }
    if (ani.frames.empty()) throw CodecError(ER_BADIMAGE, "no frames");
    return ani;
}

// Play order: the sequence when there is one (every step must name a
// frame), else the frames in file order. Each frame's first rate is kept.
void StorePlayOrder(INFOSTR& info, Ani& ani) {
    std::vector<uint32_t> order = ani.sequence;
    if (order.empty())
        for (uint32_t i = 0; i < ani.frames.size(); ++i) order.push_back(i);
    for (uint32_t step : order)
        if (step >= ani.frames.size()) throw CodecError(ER_BADIMAGE, "sequence names a missing frame");
    for (Frame& f : ani.frames) f.values[0] = ani.defaultRate;
    for (size_t step = order.size(); step-- > 0;)
        if (step < ani.rates.size()) ani.frames[order[step]].values[0] = ani.rates[step];
    StoreFrames(info, ani.frames);
    auto* table = static_cast<uint32_t*>(std::calloc(order.size(), sizeof(uint32_t)));
    if (table == nullptr) throw CodecError(ER_MEMORYERR, "out of memory");
    std::memcpy(table, order.data(), order.size() * sizeof(uint32_t));
    info.play_order = table;
    info.play_number = static_cast<uint32_t>(order.size());
    info.time = ani.defaultRate;
}

}  // namespace

}  // namespace tavrin::kxgraph

extern "C" int ani_load_image(const char* filename, INFOSTR* info) {
    using namespace tavrin;
    using namespace tavrin::kxgraph;
    if (info == nullptr) return ER_SYSERR;
    return Guard([&] {
        const Bytes bytes = ReadInput(filename);
        Ani ani = ParseAni(bytes);
        StorePlayOrder(*info, ani);
    });
}
