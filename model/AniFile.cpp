/*
 * Reads an .ani stream by splitting it into RIFF chunks, reading each frame as its own icon or
 * cursor stream, and rebuilding the play order over the frames that survive. ReadEachFrame maps
 * file frame numbers to kept ones, and KeepPlayOrder translates the "seq " table through that map.
 * Writing builds the header, the optional tables and the frame list, then puts the RIFF size in
 * front.
 */
#include "AniFile.h"

#include "CursorAnimation.h"
#include "IcoFile.h"
#include "Icon.h"

#include "platform/AniChunks.h"
#include "platform/LibraryWarnings.h"
#include "platform/Messages.h"

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavrin {

namespace {

// The frames that could be read, and for each frame of the file its number
// among them (none for a frame left out).
struct ReadFrames {
    std::vector<std::unique_ptr<Icon>> icons;
    std::vector<std::optional<uint32_t>> numberOf;
};

ReadFrames ReadEachFrame(const AniChunks& chunks) {
    ReadFrames read;
    for (size_t f = 0; f < chunks.frames.size(); ++f) {
        const std::string frameName = "frame " + std::to_string(f);
        // Frames past the limit get no numberOf entry, so steps naming them are dropped later
        // without a second warning, since they still lie within the file's frame count.
        if (f >= kMaxAniFrames) {
            ReportSkippedIcon(frameName,
                              "an animated cursor holds at most " + std::to_string(kMaxAniFrames) + " frames");
            break;
        }
        auto frame = std::make_unique<Icon>();
        try {
            ReadIcoStream(chunks.frames[f], *frame);
        } catch (const Error& e) {
            ReportSkippedIcon(frameName, e.what());
            // An empty entry keeps numberOf aligned with the file's frame numbers, so "seq "
            // values index it directly.
            read.numberOf.emplace_back();
            continue;
        }
        if (frame->PageCount() == 0) {
            read.numberOf.emplace_back();
            continue;
        }
        // A frame stored as an icon points at its top-left pixel.
        if (!frame->IsCursor()) frame->SetKind(IconKind::Cursor);
        read.numberOf.emplace_back(static_cast<uint32_t>(read.icons.size()));
        read.icons.push_back(std::move(frame));
    }
    return read;
}

// The play order over the frames kept: steps naming a frame left out or
// missing are dropped with their rates.
void KeepPlayOrder(const AniChunks& chunks, const ReadFrames& read, uint32_t defaultRate, CursorAnimation& animation) {
    const std::vector<uint32_t>& sequence = chunks.sequence;
    const size_t steps = sequence.empty() ? read.numberOf.size() : sequence.size();
    bool dropped = false;
    for (size_t step = 0; step < steps; ++step) {
        const uint32_t frame = sequence.empty() ? static_cast<uint32_t>(step) : sequence[step];
        // Example: three frames with frame 1 unreadable give numberOf {0, none, 1}; with no "seq "
        // table the steps map 0 to 0, drop 1, and map 2 to 1.
        if (frame >= read.numberOf.size() || !read.numberOf[frame]) {
            // Only a number beyond the file is reported here; an unreadable frame was reported
            // when it was read.
            if (frame >= chunks.frames.size())
                ReportSkippedIcon("step " + std::to_string(step), msg::StepNamesMissingFrame(frame));
            dropped = true;
            continue;
        }
        animation.sequence.push_back(*read.numberOf[frame]);
        // Rates are indexed by the file's step, so a dropped step takes its rate with it and the
        // kept rates stay aligned.
        animation.rates.push_back(step < chunks.rates.size() ? KeptRate(chunks.rates[step]) : defaultRate);
    }
    // What the file left to the defaults stays so when nothing was dropped;
    // once steps are dropped, the order left is said in full (or, with no
    // step left, every frame plays once at the default rate).
    const bool noStepLeft = animation.sequence.empty();
    // With nothing dropped and no "seq " table, the built sequence is just 0..n-1, so clearing it
    // restores the every-frame-in-order default.
    if (!dropped && sequence.empty()) animation.sequence.clear();
    if ((!dropped && chunks.rates.empty()) || noStepLeft) animation.rates.clear();
}

void PutTag(Bytes& out, const char* tag) {
    for (int i = 0; i < 4; ++i) PutU8(out, static_cast<uint8_t>(tag[i]));
}

void PutChunk(Bytes& out, const char* tag, const Bytes& data) {
    PutTag(out, tag);
    PutU32(out, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    // The size field keeps the unpadded length; an odd-sized body gets one zero byte so the next
    // chunk starts on an even offset.
    if (data.size() % 2 != 0) PutU8(out, 0);
}

Bytes U32Table(const std::vector<uint32_t>& values) {
    Bytes out;
    for (uint32_t v : values) PutU32(out, v);
    return out;
}

}  // namespace

void ReadAniStream(std::span<const uint8_t> stream, Icon& icon) {
    AniChunks chunks;
    try {
        chunks = ReadAniChunks(stream);
    } catch (const ReadError&) {
        throw Error(msg::kNotAnimatedCursor);
    }
    // The offsets match AniStream's layout: 28 holds the default rate and 32 the flags, which must
    // mark the frames as icons.
    if (!chunks.header || (chunks.header->U32(32) & kAniIconFrames) == 0) throw Error(msg::kNotAnimatedCursor);
    if (chunks.truncated) ReportSkippedIcon("the rest of the file", msg::kAnimatedCursorTruncated);
    ReadFrames read = ReadEachFrame(chunks);
    if (read.icons.empty()) throw Error(msg::kAnimatedCursorNoFrames);

    auto animation = std::make_shared<CursorAnimation>();
    animation->defaultRate = KeptRate(chunks.header->U32(28));
    KeepPlayOrder(chunks, read, animation->defaultRate, *animation);
    for (size_t f = 1; f < read.icons.size(); ++f) animation->laterFrames.push_back(std::move(read.icons[f]));
    icon.Assign(*read.icons.front());
    icon.SetAnimation(std::move(animation));
}

Bytes AniStream(const Icon& icon) {
    const std::vector<AnimationStep> steps = PlaySteps(icon);
    const CursorAnimation* animation = icon.Animation();
    const bool sequenced = animation != nullptr && !animation->sequence.empty();
    const bool rated = animation != nullptr && !animation->rates.empty();

    Bytes header;
    // Layout: size, frame count, step count, four zero fields, default rate and flags, at offsets
    // 0, 4, 8, 12 to 24, 28 and 32.
    PutU32(header, kAniHeaderSize);
    PutU32(header, static_cast<uint32_t>(icon.FrameCount()));
    PutU32(header, static_cast<uint32_t>(steps.size()));
    for (int i = 0; i < 4; ++i) PutU32(header, 0);  // width, height, bit count, planes: frames say
    PutU32(header, animation != nullptr ? animation->defaultRate : CursorAnimation::kDefaultRate);
    PutU32(header, kAniIconFrames | (sequenced ? kAniSequenced : 0));

    Bytes frames;
    PutTag(frames, "fram");
    for (int f = 0; f < icon.FrameCount(); ++f) {
        const Icon& frame = icon.Frame(f);
        PutChunk(frames, "icon", CurStream(frame));
        // Checked after each frame, so writing stops once the frame list passes half the 32-bit
        // range the chunk sizes are written in.
        if (frames.size() > std::numeric_limits<uint32_t>::max() / 2) throw Error(msg::kAnimatedCursorTooLarge);
    }

    Bytes body;
    PutTag(body, "ACON");
    PutChunk(body, "anih", header);
    // The table has one entry per step, with the default filled in where no rate was kept, so its
    // length matches the header's step count.
    if (rated) {
        std::vector<uint32_t> rates;
        for (const AnimationStep& step : steps) rates.push_back(step.rate);
        PutChunk(body, "rate", U32Table(rates));
    }
    if (sequenced) PutChunk(body, "seq ", U32Table(animation->sequence));
    PutChunk(body, "LIST", frames);

    Bytes out;
    PutTag(out, "RIFF");
    PutU32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

}  // namespace tavrin
