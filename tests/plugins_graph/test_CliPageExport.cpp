// tavrin-cli extract writes one picture file per page: each file holds the
// page its name says, in the page's own colours. Pillow is the judge: it
// decodes every page from a one-page icon of its own and the file written
// for it.
#include "platform/PageHeader.h"
#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace tavrin {

namespace {

using testpages::Dib;

// Debian's Python, where python3-pil is installed.
constexpr const char* kPython = "/usr/bin/python3";

// For each argument triple (one-page icon, written file, keeps alpha) the
// number of pixels that differ: colour where the page is opaque; alpha
// everywhere when the file keeps it, else white where the page is clear.
constexpr const char* kCompare = R"(
import sys
from PIL import Image
args = sys.argv[1:]
for i in range(0, len(args), 3):
    page = Image.open(args[i]).convert('RGBA')
    out = Image.open(args[i + 1]).convert('RGBA')
    keeps_alpha = args[i + 2] == '1'
    if page.size != out.size:
        print('size', page.size, out.size)
        continue
    wrong = 0
    for p, o in zip(page.getdata(), out.getdata()):
        if keeps_alpha:
            wrong += p[3] != o[3] or (p[3] != 0 and p[:3] != o[:3])
        elif p[3] == 255:
            wrong += p != o
        elif p[3] == 0:
            wrong += o != (255, 255, 255, 255)
    print(wrong)
)";

Bytes PngOf(const QImage& image) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return Bytes(data.begin(), data.end());
}

// Size x size of table indices (or 0xAARRGGBB values) made by pixel, with
// the pixels for which clear returns true left to the mask.
Bytes Page(int size, int bits, const std::vector<QRgb>& table, uint32_t (*pixel)(int x, int y),
           bool (*clear)(int x, int y) = nullptr) {
    std::vector<uint32_t> pixels;
    std::vector<int> mask;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            pixels.push_back(pixel(x, y));
            mask.push_back(clear != nullptr && clear(x, y) ? 1 : 0);
        }
    return Dib(size, size, bits, table, pixels, mask);
}

// A colour table far from any standard one.
std::vector<QRgb> OddTable(int count, int seed) {
    std::vector<QRgb> table;
    for (int i = 0; i < count; ++i)
        table.push_back(qRgb((i * 37 + seed) % 256, (i * 91 + 3 * seed) % 256, (i * 13 + 7) % 256));
    return table;
}

bool Corner(int x, int y) { return x + y < 6; }

// 32-bit pictures with translucent and clear parts, one per seed.
template <int seed>
uint32_t Argb(int x, int y) {
    const uint32_t alpha = y < 4 ? 0 : x < 8 ? 0x80 : 0xFF;
    return alpha << 24 | static_cast<uint32_t>((x * 8 + seed) % 256) << 16 |
           static_cast<uint32_t>((y * 8 + 2 * seed) % 256) << 8 | static_cast<uint32_t>(seed);
}

uint32_t Diagonal16(int x, int y) { return static_cast<uint32_t>((x + y) % 16); }
uint32_t Every256(int x, int y) { return static_cast<uint32_t>((x + 32 * y) % 256); }
uint32_t Stripes2(int x, int) { return static_cast<uint32_t>(x / 3 % 2); }
uint32_t Rgb24(int x, int y) { return static_cast<uint32_t>(0xFF000000u | (x * 5) << 16 | (y * 7) << 8 | 99); }

// A 1-bit PNG page in red and black.
Bytes RedAndBlackPng() {
    QImage image(16, 16, QImage::Format_Mono);
    image.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 0)});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) image.setPixel(x, y, (x / 2 + y) % 2);
    return PngOf(image);
}

// An 8-bit grey PNG page with every level from 0 to 255.
Bytes GreyPng() {
    QImage image(16, 16, QImage::Format_Grayscale8);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) image.scanLine(y)[x] = static_cast<uchar>(16 * y + x);
    return PngOf(image);
}

// An icon or cursor file whose directory describes DIB and PNG pages alike.
Bytes IconFile(const std::vector<Bytes>& pages, int type) {
    Bytes out;
    PutU16(out, 0);
    PutU16(out, static_cast<uint16_t>(type));
    PutU16(out, static_cast<uint16_t>(pages.size()));
    auto offset = static_cast<uint32_t>(6 + 16 * pages.size());
    for (const Bytes& page : pages) {
        const PageHeader h = *ReadPageHeader(page);
        PutU8(out, static_cast<uint8_t>(h.biWidth));
        PutU8(out, static_cast<uint8_t>(h.ImageHeight()));
        PutU16(out, 0);
        PutU16(out, type == 2 ? 3 : 1);                                    // hotspot x, or planes
        PutU16(out, type == 2 ? 4 : static_cast<uint16_t>(h.biBitCount));  // hotspot y, or depth
        PutU32(out, static_cast<uint32_t>(page.size()));
        PutU32(out, offset);
        offset += static_cast<uint32_t>(page.size());
    }
    for (const Bytes& page : pages) out.insert(out.end(), page.begin(), page.end());
    return out;
}

std::string DepthLabel(int bits) {
    const std::map<int, std::string> labels = {{1, "Mono"}, {4, "16"}, {8, "256"}, {24, "24b"}, {32, "XP"}};
    return labels.at(bits);
}

struct Fixture {
    const char* name;
    int type;  // 1 icon, 2 cursor
    std::vector<Bytes> pages;
};

}  // namespace

TEST(CliPageExport, EveryPageFileHoldsItsOwnPageInItsOwnColours) {
    const Fixture fixtures[] = {
        // Three depths of one size. The 8-bit table is nowhere near the
        // halftone one and fills the depth; the 4-bit page's white corner
        // is a colour more than its depth holds.
        {"Depths",
         1,
         {Page(32, 4, OddTable(16, 5), Diagonal16, Corner), Page(32, 8, OddTable(256, 11), Every256),
          Page(32, 32, {}, Argb<40>)}},
        // Four pages of one size, two of them of one depth.
        {"Pointer",
         2,
         {Page(32, 32, {}, Argb<1>), Page(32, 1, {qRgb(0, 0, 0), qRgb(255, 255, 255)}, Stripes2, Corner),
          Page(32, 24, {}, Rgb24), Page(32, 32, {}, Argb<200>)}},
        // Two pages of one size and depth, told apart only by their order.
        {"Twins", 1, {Page(48, 32, {}, Argb<7>), Page(48, 32, {}, Argb<150>)}},
        // PNG pages at palette and grey depths.
        {"Stored", 1, {RedAndBlackPng(), GreyPng()}},
    };
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    std::vector<std::string> sources;
    for (const Fixture& f : fixtures) {
        sources.push_back(folder + "/" + f.name + (f.type == 2 ? ".cur" : ".ico"));
        tools::WriteFile(sources.back(), IconFile(f.pages, f.type));
    }

    for (const std::string format : {"png", "bmp"}) {
        SCOPED_TRACE(format);
        const std::string out = folder + "/" + format;
        std::vector<std::string> args = {"extract", "--format", format, "-o", out};
        args.insert(args.end(), sources.begin(), sources.end());
        const tools::Result r = tools::Run(TAVRIN_CLI, args);
        ASSERT_EQ(r.exitCode, 0) << r.err;

        // PNG keeps every page's transparency, its alpha or its mask; BMP
        // keeps only 32-bit pages' alpha and draws the others over white.
        const auto keepsAlpha = [&](int bits) { return format == "png" || bits == 32 ? "1" : "0"; };
        std::vector<std::string> compare = {"-c", kCompare};
        std::vector<std::string> written;
        for (const Fixture& f : fixtures) {
            std::map<std::string, int> taken;  // pages of one name get _1, _2, ... in page order
            for (size_t j = 0; j < f.pages.size(); ++j) {
                const PageHeader h = *ReadPageHeader(f.pages[j]);
                std::string stem = std::string(f.name) + "_" + std::to_string(h.biWidth) + "_" +
                                   std::to_string(h.ImageHeight()) + "_" + DepthLabel(h.biBitCount);
                const int n = taken[stem]++;
                if (n > 0) stem += "_" + std::to_string(n);
                const std::string page = folder + "/" + f.name + std::to_string(j) + ".page.ico";
                tools::WriteFile(page, IconFile({f.pages[j]}, 1));
                written.push_back(stem + "." + (format == "png" ? "PNG" : "BMP"));
                compare.insert(compare.end(), {page, out + "/" + written.back(), keepsAlpha(h.biBitCount)});
            }
        }
        const tools::Result judged = tools::Run(kPython, compare);
        ASSERT_EQ(judged.exitCode, 0) << judged.err;
        std::istringstream verdicts(std::string(judged.out.begin(), judged.out.end()));
        for (const std::string& name : written) {
            std::string wrong;
            std::getline(verdicts, wrong);
            EXPECT_EQ(wrong, "0") << name;
        }
    }
}

}  // namespace tavrin
