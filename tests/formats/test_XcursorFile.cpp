// Xcursor files: what the writer writes is what libXcursor reads, real
// theme files survive a read and a write unchanged, and files whose table
// of contents or image headers lie are refused with a message.

#include "XcursorOracle.h"

#include "formats/XcursorFile.h"

#include "platform/Messages.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <functional>

namespace tavrin {

namespace {

// The header fields are taken as given, and the pixel list holds exactly width x height values,
// which is the count the writer checks. Each pixel has alpha 0x80, and the mask cuts every colour
// channel to at most 0x7f, so no channel exceeds the alpha. Pixel 2, for example, is 0x80000000 |
// (0x0002060E & 0x7f7f7f) = 0x8002060E.
XcursorImage Image(uint32_t size, uint32_t width, uint32_t height, uint32_t xhot, uint32_t yhot, uint32_t delay) {
    XcursorImage image{size, width, height, xhot, yhot, delay, {}};
    for (uint32_t i = 0; i < width * height; ++i) image.argb.push_back(0x80000000u | (i * 0x00010307u & 0x7f7f7fu));
    return image;
}

// Two sizes, each a still image.
XcursorData Still() { return {{Image(24, 24, 24, 3, 2, 0), Image(32, 32, 32, 4, 3, 0)}}; }

// Two sizes of three frames each, with their own delays; hotspots on the
// right and bottom edges, which libXcursor allows.
XcursorData Animated() {
    // Six images: three frames of size 16, then three of size 24. Each frame has its hotspot at
    // (size, size), one past the last pixel. The writer test below refuses a hotspot of 9 on an
    // 8-wide image, so this edge value is the largest accepted.
    XcursorData cursor;
    for (const uint32_t size : {16u, 24u}) {
        for (const uint32_t delay : {40u, 120u, 65u})
            cursor.images.push_back(Image(size, size, size, size, size, delay));
    }
    return cursor;
}

// A second call with the same name replaces the file, which the loop below relies on for each
// cursor in turn.
std::string WriteTemporary(const QTemporaryDir& dir, const std::string& name, const Bytes& bytes) {
    const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
    tools::WriteFile(path, bytes);
    return path;
}

TEST(XcursorFile, WrittenCursorsReadByLibXcursorWithEverySizeHotspotAndDelay) {
    QTemporaryDir dir;
    // Each cursor is checked twice, by libXcursor reading the written file and by ReadXcursor
    // reading the same bytes. The last case is one 1 x 1 image.
    for (const XcursorData& cursor : {Still(), Animated(), XcursorData{{Image(1, 1, 1, 0, 0, 0)}}}) {
        const Bytes bytes = XcursorBytes(cursor);
        EXPECT_EQ(xcursor_oracle::LoadFile(WriteTemporary(dir, "cursor", bytes)), cursor);
        EXPECT_EQ(ReadXcursor(bytes), cursor);
    }
}

class RealThemeFile : public testing::TestWithParam<const char*> {};

// Cursors of the installed themes (DMZ, xcursor-themes, Breeze), still and
// animated: read here and written again, libXcursor finds the same images.
TEST_P(RealThemeFile, RewrittenAsLibXcursorReadsTheOriginal) {
    const std::string original = std::string("/usr/share/icons/") + GetParam();
    // GTEST_SKIP returns from the test, so a machine without the theme reports a skip, not a
    // failure.
    if (!std::filesystem::exists(original)) GTEST_SKIP() << original << " is not installed";
    // The expected images come from libXcursor, so the rewrite below is compared by its images,
    // not by its bytes.
    const XcursorData expected = xcursor_oracle::LoadFile(original);
    ASSERT_FALSE(expected.images.empty());

    const XcursorData read = ReadXcursor(tools::ReadFile(original));
    EXPECT_EQ(read, expected);
    QTemporaryDir dir;
    EXPECT_EQ(xcursor_oracle::LoadFile(WriteTemporary(dir, "again", XcursorBytes(read))), expected);
}

INSTANTIATE_TEST_SUITE_P(Themes, RealThemeFile,
                         testing::Values("DMZ-White/cursors/left_ptr", "DMZ-White/cursors/watch",
                                         "redglass/cursors/xterm", "redglass/cursors/watch", "handhelds/cursors/watch",
                                         "breeze_cursors/cursors/default", "Breeze_Snow/cursors/progress"));

// Offsets in the file XcursorBytes(Still()) makes: the table of contents
// at 16 (12 bytes an entry: type, size, position), the first image at 40.
constexpr uint64_t kFirstEntry = 16;
// The header is 16 bytes with the entry count at offset 12. The second entry starts at 16 + 12 =
// 28. In an entry the size is at +4 and the position at +8. In an image chunk the header length is
// at +0, the width at +16, the height at +20 and xhot at +24. With 36-byte image headers the whole
// file is 16 + 24 + 2 x 36 + 24 x 24 x 4 + 32 x 32 x 4 = 6512 bytes.
constexpr uint64_t kSecondEntry = 28;
constexpr uint64_t kFirstImage = 40;

// The bytes are taken by value, so each lie edits its own copy. at must leave four bytes before
// the end.
Bytes With(Bytes bytes, uint64_t at, uint32_t value) {
    PutU32At(&bytes[at], value);
    return bytes;
}

// what names the case and, once made alphanumeric, the generated test. make turns the good file
// into the lying one. message is the exact text ReadXcursor must throw.
struct Lie {
    const char* what;
    std::function<Bytes(const Bytes&)> make;
    std::string message;
};

class LyingXcursor : public testing::TestWithParam<Lie> {};

TEST_P(LyingXcursor, RefusedWithItsMessage) {
    // Every lie starts from XcursorBytes(Still()), so the fixed offsets above point at the same
    // fields each time.
    const Bytes bytes = GetParam().make(XcursorBytes(Still()));
    try {
        ReadXcursor(bytes);
        FAIL() << "read";
    } catch (const Error& e) {
        EXPECT_EQ(e.what(), GetParam().message);
    }
}

// A count of 0x10000 asks for 65536 x 12 = 786432 bytes of table, which runs past the end. A count
// of 0xffffffff gets the too-many message instead, so the count is limited before the table's
// extent is checked. "two entries, one image" points the second entry at 40 with size 24, which is
// the first image's own chunk. A width of 32767 passes the side check, while a height of 32768
// fails it. A hotspot of 25 exceeds the width of 24.
INSTANTIATE_TEST_SUITE_P(
    Files, LyingXcursor,
    testing::Values(Lie{"no magic", [](const Bytes& b) { return With(b, 0, 0x72756359); }, msg::kNotXcursorFile},
                    Lie{"too short for a header", [](const Bytes& b) { return Bytes(b.begin(), b.begin() + 12); },
                        msg::kNotXcursorFile},
                    Lie{"huge entry count", [](const Bytes& b) { return With(b, 12, 0xffffffff); },
                        msg::XcursorDamaged(msg::kXcursorTooManyEntries)},
                    Lie{"table past the end", [](const Bytes& b) { return With(b, 12, 0x10000); },
                        msg::XcursorDamaged(msg::kXcursorOutside)},
                    Lie{"no image entries", [](const Bytes& b) { return With(b, 12, 0); },
                        msg::XcursorDamaged(msg::kXcursorNoImages)},
                    Lie{"position past the end", [](const Bytes& b) { return With(b, kSecondEntry + 8, 0xfffffff0); },
                        msg::XcursorDamaged(msg::kXcursorOutside)},
                    Lie{"two entries, one image",
                        [](const Bytes& b) { return With(With(b, kSecondEntry + 4, 24), kSecondEntry + 8, 40); },
                        msg::XcursorDamaged(msg::kXcursorOverlap)},
                    Lie{"entry size disagrees", [](const Bytes& b) { return With(b, kFirstEntry + 4, 48); },
                        msg::XcursorDamaged(msg::kXcursorChunkHeader)},
                    Lie{"image header size 40", [](const Bytes& b) { return With(b, kFirstImage, 40); },
                        msg::XcursorDamaged(msg::kXcursorChunkHeader)},
                    Lie{"width 0", [](const Bytes& b) { return With(b, kFirstImage + 16, 0); },
                        msg::XcursorDamaged(msg::kXcursorImageSide)},
                    Lie{"height 32768", [](const Bytes& b) { return With(b, kFirstImage + 20, 0x8000); },
                        msg::XcursorDamaged(msg::kXcursorImageSide)},
                    Lie{"hotspot outside", [](const Bytes& b) { return With(b, kFirstImage + 24, 25); },
                        msg::XcursorDamaged(msg::kXcursorHotspot)},
                    // 32767 x 32767 said in the header of a small file: refused before
                    // 4 GiB of pixels is asked for.
                    Lie{"pixels past the end",
                        [](const Bytes& b) {
                            // The header now claims 32767 x 32767 x 4 = 4294705156 bytes of pixels
                            // in a file of 6512 bytes.
                            return With(With(b, kFirstImage + 16, 0x7fff), kFirstImage + 20, 0x7fff);
                        },
                        msg::XcursorDamaged(msg::kXcursorOutside)},
                    Lie{"cut short", [](const Bytes& b) { return Bytes(b.begin(), b.end() - 1); },
                        msg::XcursorDamaged(msg::kXcursorOutside)}),
    [](const testing::TestParamInfo<Lie>& lie) {
        // gtest accepts only letters, digits and underscores in parameter names, so "width 0"
        // becomes "width_0". The cast to unsigned char keeps isalnum defined for bytes above 127.
        std::string name = lie.param.what;
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(XcursorFile, WriterRefusesImagesLibXcursorWouldNot) {
    XcursorImage wide = Image(8, 8, 8, 0, 0, 0);
    wide.width = 0x8000;
    XcursorImage hotspot = Image(8, 8, 8, 9, 0, 0);
    XcursorImage shortPixels = Image(8, 8, 8, 0, 0, 0);
    shortPixels.argb.pop_back();
    // Each bad image follows a good 8 x 8 one, so the writer must check past the first image. The
    // bad cases are a width of 32768, a hotspot of 9 on 8 columns, 63 pixels for 64, and a width
    // of 0.
    for (const XcursorImage& image : {wide, hotspot, shortPixels, Image(8, 0, 8, 0, 0, 0)}) {
        EXPECT_THROW(XcursorBytes({{Image(8, 8, 8, 0, 0, 0), image}}), Error);
    }
    EXPECT_THROW(XcursorBytes({}), Error);
}

}  // namespace

}  // namespace tavrin
