/*
 * Builds ICNS file images. For each picture size present, IcnsStream writes 24-bit RGB with an
 * 8-bit mask (sizes 16, 32, 48 and 128) and PNG elements (the sizes of kPngTypes), after an icns
 * header holding the total length. PackChannels packs the RGB data channel by channel. It plans
 * literal and repeat runs, and it lengthens the plan when the packed data would come out exactly
 * the raw size, because DecodeRgb takes a length of three planes as raw data.
 */
#include "IcnsWriter.h"

#include "DesktopIconPages.h"
#include "platform/Error.h"
#include "platform/Messages.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tavrin {

namespace {

// Limits of one run: a literal header stores count - 1 and a repeat header count - 3 + 0x80, so a
// literal holds 1 to 128 bytes and a repeat 3 to 130.
constexpr size_t kMaxLiteral = 128;
constexpr size_t kMinRepeat = 3;
constexpr size_t kMaxRepeat = 130;

struct RgbAndMaskType {
    int size;
    const char* rgb;
    const char* mask;
};
constexpr std::array<RgbAndMaskType, 4> kRgbAndMaskTypes = {
    {{16, "is32", "s8mk"}, {32, "il32", "l8mk"}, {48, "ih32", "h8mk"}, {128, "it32", "t8mk"}}};

struct PngType {
    int size;
    const char* type;
};
// A size with two types, 256 or 512, gets both elements holding the same PNG.
constexpr std::array<PngType, 7> kPngTypes = {
    {{32, "ic11"}, {64, "ic12"}, {256, "ic08"}, {256, "ic13"}, {512, "ic09"}, {512, "ic14"}, {1024, "ic10"}}};

struct Run {
    bool repeat;
    const uint8_t* start;
    size_t count;
};

size_t RepeatLength(std::span<const uint8_t> data, size_t at) {
    size_t n = 1;
    while (at + n < data.size() && n < kMaxRepeat && data[at + n] == data[at]) ++n;
    return n;
}

void AddLiteral(std::vector<Run>& runs, std::span<const uint8_t> data, size_t from, size_t to) {
    for (size_t at = from; at < to; at += kMaxLiteral)
        runs.push_back({false, data.data() + at, std::min(kMaxLiteral, to - at)});
}

std::vector<Run> PlanRuns(std::span<const uint8_t> data) {
    std::vector<Run> runs;
    size_t literalStart = 0;
    size_t at = 0;
    while (at < data.size()) {
        const size_t repeat = RepeatLength(data, at);
        // One or two equal bytes stay in the pending literal: bytes 1 2 2 2 2 5 plan as a literal
        // 1, a repeat of four 2s, and a literal 5.
        if (repeat < kMinRepeat) {
            ++at;
            continue;
        }
        AddLiteral(runs, data, literalStart, at);
        runs.push_back({true, data.data() + at, repeat});
        at += repeat;
        literalStart = at;
    }
    AddLiteral(runs, data, literalStart, data.size());
    return runs;
}

size_t PackedSize(const std::vector<Run>& runs) {
    size_t size = 0;
    // Each run costs a header byte, plus one value byte for a repeat or all its bytes for a
    // literal.
    for (const Run& run : runs) size += 1 + (run.repeat ? 1 : run.count);
    return size;
}

// Makes the packed form longer without changing what it unpacks to: a
// literal splits in two (one byte more), a repeat gives up its last byte to
// a literal of one (two bytes more). Some run is one of these unless every
// run is a single literal byte, and that form is twice the raw size.
void Lengthen(std::vector<Run>& runs) {
    for (size_t i = 0; i < runs.size(); ++i) {
        Run& run = runs[i];
        // A run of one byte cannot be split, so the first longer run is changed and the loop then
        // ends.
        if (run.count < 2) continue;
        if (!run.repeat) {
            const Run rest{false, run.start + 1, run.count - 1};
            run.count = 1;
            runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(i) + 1, rest);
        } else if (run.count == kMinRepeat) {
            run.repeat = false;  // the same three bytes as a literal
        } else {
            --run.count;
            runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(i) + 1, Run{false, run.start, 1});
        }
        return;
    }
}

void AppendRuns(Bytes& out, const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.repeat) {
            // A repeat of 5 is written as 0x82 followed by its byte.
            out.push_back(static_cast<uint8_t>(run.count - kMinRepeat + 0x80));
            out.push_back(*run.start);
        } else {
            out.push_back(static_cast<uint8_t>(run.count - 1));
            out.insert(out.end(), run.start, run.start + run.count);
        }
    }
}

void AppendBigEndian32(Bytes& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void AppendElement(Bytes& out, const char* type, std::span<const uint8_t> data) {
    constexpr size_t kElementHeader = 8;
    // The length field counts its own 8 header bytes, so data may be at most UINT32_MAX - 8 long.
    if (data.size() > UINT32_MAX - kElementHeader) throw Error(msg::kWriteFileFailed);
    out.insert(out.end(), type, type + 4);
    AppendBigEndian32(out, static_cast<uint32_t>(data.size() + kElementHeader));
    out.insert(out.end(), data.begin(), data.end());
}

// The straight RGBA picture split into its red, green, blue and alpha planes.
std::array<Bytes, 4> Planes(const QImage& picture) {
    std::array<Bytes, 4> planes;
    const QImage straight = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < straight.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
        for (int x = 0; x < straight.width(); ++x) {
            planes[0].push_back(static_cast<uint8_t>(qRed(row[x])));
            planes[1].push_back(static_cast<uint8_t>(qGreen(row[x])));
            planes[2].push_back(static_cast<uint8_t>(qBlue(row[x])));
            planes[3].push_back(static_cast<uint8_t>(qAlpha(row[x])));
        }
    }
    return planes;
}

void AppendRgbAndMask(Bytes& out, const RgbAndMaskType& type, const QImage& picture) {
    const std::array<Bytes, 4> planes = Planes(picture);
    // Only red, green and blue are packed; alpha goes unpacked into the mask element.
    const std::array<std::span<const uint8_t>, 3> rgb = {planes[0], planes[1], planes[2]};
    Bytes data;
    if (type.size == 128) data.assign(4, 0);  // it32 starts with four zero bytes
    const Bytes packed = PackChannels(rgb);
    data.insert(data.end(), packed.begin(), packed.end());
    AppendElement(out, type.rgb, data);
    AppendElement(out, type.mask, planes[3]);
}

}  // namespace

bool IcnsHoldsSize(int size) {
    return std::any_of(kRgbAndMaskTypes.begin(), kRgbAndMaskTypes.end(),
                       [&](const auto& t) { return t.size == size; }) ||
           std::any_of(kPngTypes.begin(), kPngTypes.end(), [&](const auto& t) { return t.size == size; });
}

Bytes PackChannels(std::span<const std::span<const uint8_t>> channels) {
    std::vector<Run> runs;
    size_t rawSize = 0;
    for (std::span<const uint8_t> channel : channels) {
        const std::vector<Run> planned = PlanRuns(channel);
        runs.insert(runs.end(), planned.begin(), planned.end());
        rawSize += channel.size();
    }
    // A packed plan of exactly the raw size would be read back as raw, so such a plan is made
    // longer.
    if (PackedSize(runs) == rawSize) Lengthen(runs);
    Bytes out;
    AppendRuns(out, runs);
    return out;
}

Bytes IcnsStream(const std::map<int, QImage>& pictures) {
    Bytes body;
    for (const RgbAndMaskType& type : kRgbAndMaskTypes)
        if (const auto found = pictures.find(type.size); found != pictures.end())
            AppendRgbAndMask(body, type, found->second);
    for (const PngType& type : kPngTypes)
        if (const auto found = pictures.find(type.size); found != pictures.end())
            AppendElement(body, type.type, EncodePng(found->second));
    Bytes out = {'i', 'c', 'n', 's'};
    // The file length also counts the 8-byte file header.
    AppendBigEndian32(out, static_cast<uint32_t>(body.size() + 8));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

}  // namespace tavrin
