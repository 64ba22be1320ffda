// Animated cursors: a RIFF "ACON" file whose frames are ICO/CUR streams,
// with an optional play sequence ("seq ") and per-step rates ("rate").

#include "IconReader.h"
#include "MagickCodec.h"
#include "platform/ByteReader.h"

#include <cstdlib>
#include <cstring>

namespace tavrin::kxgraph {

namespace {

constexpr uint32_t kIconFlag = 1;  // anih flag: frames are icon streams
constexpr uint32_t kMaxFrames = 4096;

bool IsTag(const ByteReader& r, uint64_t offset, const char* tag) {
    return r.Has(offset, 4) && std::memcmp(r.Slice(offset, 4).data(), tag, 4) == 0;
}

struct Ani {
    uint32_t frameCount = 0;
    uint32_t flags = 0;
    uint32_t defaultRate = 0;
    bool haveHeader = false;
    uint64_t pixels = 0;  // of all frames together
    std::vector<Frame> frames;
    std::vector<uint32_t> sequence;
    std::vector<uint32_t> rates;
};

std::vector<uint32_t> ReadU32Table(const ByteReader& chunk) {
    std::vector<uint32_t> table;
    table.reserve(chunk.Size() / 4);
    for (uint64_t at = 0; at + 4 <= chunk.Size(); at += 4) table.push_back(chunk.U32(at));
    return table;
}

void ReadFrameList(const ByteReader& list, Ani& ani) {
    for (uint64_t at = 4; at + 8 <= list.Size();) {
        const uint32_t size = list.U32(at + 4);
        const ByteReader data = list.Sub(at + 8, size);
        if (IsTag(list, at, "icon")) {
            if (ani.frames.size() >= kMaxFrames) throw CodecError(ER_BADIMAGE, "too many frames");
            // A frame is one icon; its first page is the picture.
            std::vector<Frame> pages = IconFrames(data.All());
            pages[0].values[2] = static_cast<uint32_t>(ani.frames.size());
            ani.pixels += uint64_t(pages[0].width) * pages[0].height;
            if (ani.pixels > KX_MAX_PIXELS) throw CodecError(ER_BADIMAGE, "frames too large together");
            ani.frames.push_back(std::move(pages[0]));
        }
        at += 8 + uint64_t(size) + (size & 1);
    }
}

Ani ParseAni(const ByteReader& file) {
    if (!IsTag(file, 0, "RIFF") || !IsTag(file, 8, "ACON")) throw CodecError(ER_NONIMAGE, "not RIFF ACON");
    Ani ani;
    for (uint64_t at = 12; at + 8 <= file.Size();) {
        const uint32_t size = file.U32(at + 4);
        const ByteReader chunk = file.Sub(at + 8, size);
        if (IsTag(file, at, "anih")) {
            if (size < 36) throw CodecError(ER_BADIMAGE, "short anih");
            ani.frameCount = chunk.U32(4);
            ani.defaultRate = chunk.U32(28);
            ani.flags = chunk.U32(32);
            ani.haveHeader = true;
        } else if (IsTag(file, at, "LIST") && IsTag(chunk, 0, "fram")) {
            ReadFrameList(chunk, ani);
        } else if (IsTag(file, at, "seq ")) {
            ani.sequence = ReadU32Table(chunk);
        } else if (IsTag(file, at, "rate")) {
            ani.rates = ReadU32Table(chunk);
        }
        at += 8 + uint64_t(size) + (size & 1);
    }
    if (!ani.haveHeader) throw CodecError(ER_NONIMAGE, "no anih");
    if ((ani.flags & kIconFlag) == 0) throw CodecError(ER_NOTSUPPORT, "raw frames");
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
        Ani ani = ParseAni(ByteReader(bytes));
        StorePlayOrder(*info, ani);
    });
}
