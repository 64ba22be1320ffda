/*
 * Builds inputs for the imaging tests: two Qt test pictures, a per-channel comparison of two
 * pictures, a route through ImageMagick's convert, and three Windows file formats assembled byte
 * by byte. The byte builders first append a body of records to one Bytes buffer, then write a
 * header whose length and count fields are computed from that body into a second buffer, and
 * finally join the two. The body must therefore be finished before the header is written. Convert
 * saves its source PNG beside the output path, so that path's folder must be writable.
 */
#include "ImageFixtures.h"

#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <algorithm>
#include <cstdlib>

namespace tavrin {

namespace fixtures {

// The smooth pattern spans red 40 to 199, green 60 to 199 and blue 200 down to 101. For width 100,
// the last column has red 40 + 99 x 160 / 100 = 198 and blue 200 - 99 = 101. The other pattern
// changes sharply between neighbours, which lossy formats keep poorly.
QImage Pattern(int width, int height, bool smooth) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (smooth)
                image.setPixel(x, y, qRgb(40 + x * 160 / width, 60 + y * 140 / height, 200 - x * 100 / width));
            else
                image.setPixel(x, y, qRgb((x * 37) & 255, (y * 53) & 255, (x * y * 13 + 7) & 255));
        }
    return image;
}

// Cells are two pixels wide and one high. (x / 2 + y) % 2 makes x = 0 and 1 black and x = 2 and 3
// white on row 0, then flips them on row 1.
QImage Checker(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, ((x / 2 + y) % 2) ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return image;
}

int MaxDiff(const QImage& a, const QImage& b) {
    // 255 is the largest possible channel difference, so any tolerance fails on a size mismatch.
    // Both pictures go through RGB32 first, so their formats may differ.
    if (a.size() != b.size()) return 255;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    int worst = 0;
    for (int r = 0; r < x.height(); ++r)
        for (int c = 0; c < x.width(); ++c) {
            const QRgb p = x.pixel(c, r), q = y.pixel(c, r);
            worst = std::max(
                {worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

bool Convert(const QImage& image, const std::vector<std::string>& args, const std::string& prefix,
             const std::string& out, std::string& error) {
    // The picture is saved as out + ".source.png" and passed first, then args, then prefix + out.
    // The prefix can select an ImageMagick output coder such as "PNG32:".
    const std::string png = out + ".source.png";
    if (!image.save(QString::fromStdString(png), "PNG")) {
        error = "could not write " + png;
        return false;
    }
    std::vector<std::string> all{png};
    all.insert(all.end(), args.begin(), args.end());
    all.push_back(prefix + out);
    const tools::Result r = tools::Run("convert", all);
    // error is overwritten with the tool's stderr even when the run succeeds.
    error = r.err;
    return r.exitCode == 0;
}

namespace {

// An EMF record is a type, a byte size and 32-bit parameters, so its size is 8 + 4 x params. The
// rectangle below is 8 + 16 = 24 bytes.
void PutRecord(Bytes& out, uint32_t type, const std::vector<uint32_t>& params) {
    PutU32(out, type);
    PutU32(out, static_cast<uint32_t>(8 + 4 * params.size()));
    for (uint32_t p : params) PutU32(out, p);
}

// A Windows COLORREF keeps red in the low byte, so qRgb(255, 0, 0) becomes 0x0000FF and pure blue
// becomes 0xFF0000.
uint32_t ColorRef(QRgb c) { return uint32_t(qRed(c)) | (uint32_t(qGreen(c)) << 8) | (uint32_t(qBlue(c)) << 16); }

}  // namespace

Bytes SolidEmf(QRgb colour) {
    Bytes body;
    PutRecord(body, 39, {1, 0 /*BS_SOLID*/, ColorRef(colour), 0});  // EMR_CREATEBRUSHINDIRECT
    PutRecord(body, 37, {1});                                       // EMR_SELECTOBJECT
    PutRecord(body, 37, {0x80000008});                              // NULL_PEN
    PutRecord(body, 43, {0, 0, 40, 30});                            // EMR_RECTANGLE
    PutRecord(body, 14, {0, 0, 20});                                // EMR_EOF
    // The body is 24 + 12 + 12 + 24 + 20 = 92 bytes. The size written after the version is
    // therefore 88 + 92 = 180, and the record count of 6 includes this 88-byte header.
    Bytes out;
    PutU32(out, 1);  // EMR_HEADER
    PutU32(out, 88);
    for (uint32_t v : {0u, 0u, 39u, 29u}) PutU32(out, v);     // bounds
    // These match 40 x 30 pixels on the device given below. 40 x 27100 / 1024 is about 1058 and 30
    // x 20300 / 768 is about 793 hundredths of a millimetre.
    for (uint32_t v : {0u, 0u, 1058u, 793u}) PutU32(out, v);  // frame, 0.01 mm
    PutU32(out, 0x464D4520);                                  // " EMF"
    PutU32(out, 0x10000);
    PutU32(out, static_cast<uint32_t>(88 + body.size()));
    PutU32(out, 6);  // records
    PutU16(out, 2);  // handles
    PutU16(out, 0);
    // No description string and no palette entries.
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 0);
    for (uint32_t v : {1024u, 768u, 271u, 203u}) PutU32(out, v);  // device pixels and mm
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes SolidWmf(QRgb colour) {
    Bytes records;
    // A WMF record is a 32-bit size in 16-bit words, then the function word and its parameters, so
    // it takes 3 + params words. SetWindowOrg takes 5.
    auto rec = [&](uint16_t function, std::vector<uint16_t> params) {
        PutU32(records, static_cast<uint32_t>(3 + params.size()));
        PutU16(records, function);
        for (uint16_t p : params) PutU16(records, p);
    };
    const uint32_t ref = ColorRef(colour);
    rec(0x020B, {0, 0});                                                                // SetWindowOrg
    rec(0x020C, {30, 40});                                                              // SetWindowExt (y, x)
    rec(0x02FC, {0, static_cast<uint16_t>(ref), static_cast<uint16_t>(ref >> 16), 0});  // CreateBrushIndirect
    // Objects take the lowest free index as they are created, so the brush is object 0 and the pen
    // made next is object 1.
    rec(0x012D, {0});                                                                   // SelectObject
    rec(0x02FA, {5, 0, 0, 0, 0});                                                       // CreatePenIndirect: PS_NULL
    rec(0x012D, {1});
    rec(0x041B, {30, 40, 0, 0});  // Rectangle (bottom, right, top, left)
    rec(0x0000, {});              // EOF
    Bytes out;
    // Placeable header: 40 x 30 units at 96 units per inch.
    PutU32(out, 0x9AC6CDD7);
    PutU16(out, 0);
    for (uint16_t v : {uint16_t(0), uint16_t(0), uint16_t(40), uint16_t(30), uint16_t(96)}) PutU16(out, v);
    PutU32(out, 0);
    uint16_t sum = 0;
    // The checksum is the XOR of the ten 16-bit words before it, each read low byte first. The
    // placeable header ends 22 bytes in.
    for (size_t i = 0; i < 20; i += 2) sum = static_cast<uint16_t>(sum ^ (out[i] | (out[i + 1] << 8)));
    PutU16(out, sum);
    PutU16(out, 1);  // memory metafile
    PutU16(out, 9);  // header words
    PutU16(out, 0x300);
    // This size counts the 9-word header and the records, not the placeable header. The records
    // are 5 + 5 + 7 + 4 + 8 + 4 + 7 + 3 = 43 words, so the value is 52.
    PutU32(out, static_cast<uint32_t>(9 + records.size() / 2));
    PutU16(out, 2);  // objects
    PutU32(out, 7);  // largest record in words
    PutU16(out, 0);
    out.insert(out.end(), records.begin(), records.end());
    return out;
}

Bytes Ani(const std::vector<Bytes>& frames, const std::vector<uint32_t>& sequence, const std::vector<uint32_t>& rates) {
    Bytes body{'A', 'C', 'O', 'N'};
    // Each chunk is a four-character id, a 32-bit length of its data without padding, the data,
    // and a zero byte when the length is odd, as RIFF requires.
    auto chunk = [&](const char* id, const Bytes& data) {
        body.insert(body.end(), id, id + 4);
        PutU32(body, static_cast<uint32_t>(data.size()));
        body.insert(body.end(), data.begin(), data.end());
        if (data.size() & 1) body.push_back(0);
    };
    Bytes anih;
    const uint32_t steps = static_cast<uint32_t>(sequence.empty() ? frames.size() : sequence.size());
    // The anih data is 36 bytes: its own size, frames, steps, four zero fields, a default rate of
    // 10, and the flags. Flag 1 marks frames as icon data, and 3 also says a seq chunk follows.
    // With its id and length, the anih chunk is 44 bytes.
    for (uint32_t v : {36u, uint32_t(frames.size()), steps, 0u, 0u, 0u, 0u, 10u, sequence.empty() ? 1u : 3u})
        PutU32(anih, v);
    chunk("anih", anih);
    if (!rates.empty()) {
        Bytes r;
        for (uint32_t v : rates) PutU32(r, v);
        chunk("rate", r);
    }
    if (!sequence.empty()) {
        Bytes s;
        for (uint32_t v : sequence) PutU32(s, v);
        chunk("seq ", s);
    }
    Bytes list{'f', 'r', 'a', 'm'};
    for (const Bytes& f : frames) {
        list.insert(list.end(), {'i', 'c', 'o', 'n'});
        PutU32(list, static_cast<uint32_t>(f.size()));
        list.insert(list.end(), f.begin(), f.end());
        if (f.size() & 1) list.push_back(0);
    }
    chunk("LIST", list);
    Bytes out{'R', 'I', 'F', 'F'};
    // The RIFF length counts everything after itself, including the "ACON" form type.
    PutU32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

}  // namespace fixtures

}  // namespace tavrin
