// SVG pictures drawn from their vector: the pixels librsvg's own
// rsvg-convert draws at the same size, the aspect kept on a transparent
// square, no image loaded from outside the picture's folder or the
// network, and hostile files refused or drawn within bounds.
#include "imaging/SvgDocument.h"
#include "platform/Error.h"
#include "support/Tools.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace tavrin {

namespace {

// Fixed test data is read from the data folder under the test source directory.
const std::string kData = std::string(TAVRIN_TEST_SOURCE_DIR) + "/data/";

// Channel differences, straight alpha, over every pixel of both pictures.
struct Differences {
    // mean is the average of all channel differences. p99 is the difference that 99% of them do
    // not exceed.
    double mean = 0;
    int p99 = 0;
};

// Pixels are read at a's coordinates in both pictures, so b must be at least as large as a.
Differences Compare(const QImage& a, const QImage& b) {
    std::vector<int> diffs;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            // Colour under full transparency is no difference anyone sees.
            if (qAlpha(p) == 0 && qAlpha(q) == 0) {
                diffs.push_back(0);
                continue;
            }
            for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q), qAlpha(p) - qAlpha(q)})
                diffs.push_back(std::abs(d));
        }
    std::sort(diffs.begin(), diffs.end());
    Differences result;
    for (int d : diffs) result.mean += d;
    result.mean /= static_cast<double>(diffs.size());
    // Sorting makes this the 99th percentile. With 1000 values it is the value at index 990.
    result.p99 = diffs[diffs.size() * 99 / 100];
    return result;
}

// Writes rsvg-convert's drawing at the same square size into the folder and loads it as the
// reference picture.
QImage RsvgConvert(const std::string& svg, int size, const std::string& folder) {
    const std::string png = folder + "/oracle.png";
    const tools::Result run =
        tools::Run("rsvg-convert", {"-w", std::to_string(size), "-h", std::to_string(size), "-o", png, svg});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return QImage(QString::fromStdString(png));
}

TEST(SvgDocument, DrawsAsRsvgConvertDoesAtEachSize) {
    QTemporaryDir dir;
    const SvgDocument svg = SvgDocument::Open(kData + "hairlines.svg");
    // The file's own side is 16 pixels, so the sizes tried below are 1, 3 and 16 times it.
    EXPECT_EQ(svg.OwnSide(), 16);
    for (int size : {16, 48, 256}) {
        const QImage ours = svg.Render(size).Image();
        ASSERT_EQ(ours.size(), QSize(size, size));
        const Differences d = Compare(ours, RsvgConvert(kData + "hairlines.svg", size, dir.path().toStdString()));
        // These limits allow small anti-aliasing differences: a mean of up to 2 and a 99th
        // percentile of up to 24 channel steps.
        EXPECT_LE(d.mean, 2.0) << size;
        EXPECT_LE(d.p99, 24) << size;
    }
}

// Binary mode writes the text byte for byte, with no newline translation.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

Bytes Gzip(const std::string& text) {
    z_stream stream{};
    // Adding 16 to windowBits 15 makes zlib write a gzip header and trailer, which is the svgz
    // format. Level 9 is the strongest compression.
    deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound plus extra room for the gzip framing means one deflate with Z_FINISH has space
    // to complete.
    Bytes out(deflateBound(&stream, text.size()) + 32);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // Trims the buffer to the bytes actually written.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

TEST(SvgDocument, KeepsAspectCentredOnTransparencyAndReadsSvgz) {
    const std::string wide =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="100"><rect width="300" height="100" fill="#0f0"/></svg>)";
    // The plain text and its gzipped form must give the same result.
    for (const Bytes& bytes : {Bytes(wide.begin(), wide.end()), Gzip(wide)}) {
        // The 300 x 100 picture is scaled to 30 x 10 and centred in the 30 x 30 square, so it
        // fills rows 10 to 19.
        const QImage square = SvgDocument::FromBytes(bytes).Render(30).Image();
        // OwnSide here is 300, the larger of the two sides.
        EXPECT_EQ(SvgDocument::FromBytes(bytes).OwnSide(), 300);
        EXPECT_EQ(qAlpha(square.pixel(15, 9)), 0);  // above the picture
        EXPECT_EQ(square.pixel(15, 10), qRgb(0, 255, 0));
        EXPECT_EQ(square.pixel(15, 19), qRgb(0, 255, 0));
        EXPECT_EQ(qAlpha(square.pixel(15, 20)), 0);  // below it
    }
}

// A socket that listens on the loopback and notes whether anybody called.
class Listener {
public:
    Listener() {
        // The socket is non-blocking so that accept in Called returns at once.
        socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // The port is left at 0, so the system picks a free one, which getsockname then reads
        // back.
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length);
        ::listen(socket_, 4);
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~Listener() { ::close(socket_); }
    int Port() const { return port_; }
    bool Called() const {
        // A connection waiting in the backlog counts as a call. With none waiting, the
        // non-blocking accept fails at once and this returns false.
        const int client = ::accept(socket_, nullptr, nullptr);
        if (client >= 0) ::close(client);
        return client >= 0;
    }

private:
    int socket_ = -1;
    int port_ = 0;
};

TEST(SvgDocument, LoadsImagesOnlyFromItsOwnFolderAndBelow) {
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString();
    // outside.png lies one level above the folder that holds logo.svg, while inside.png lies below
    // it.
    std::filesystem::create_directories(root + "/art/sub");
    QImage red(4, 4, QImage::Format_ARGB32);
    red.fill(qRgb(255, 0, 0));
    for (const std::string& png : {root + "/outside.png", root + "/art/sub/inside.png"})
        red.save(QString::fromStdString(png));
    Listener listener;
    const std::string http = "http://127.0.0.1:" + std::to_string(listener.Port()) + "/x.png";
    // Each image fills one quarter of the picture.
    WriteText(
        root + "/art/logo.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="8" height="8">)"
        R"(<image x="0" y="0" width="4" height="4" xlink:href="sub/inside.png"/>)"
        R"(<image x="4" y="0" width="4" height="4" xlink:href="../outside.png"/>)"
        R"(<image x="0" y="4" width="4" height="4" xlink:href="file://)" +
            root +
            R"(/outside.png"/>)"
            R"(<image x="4" y="4" width="4" height="4" xlink:href=")" +
            http + R"("/></svg>)");
    // Drawing at its own 8 x 8 size maps each unit to one pixel, so each quarter is 4 x 4 pixels.
    const QImage drawn = SvgDocument::Open(root + "/art/logo.svg").Render(8).Image();
    EXPECT_EQ(drawn.pixel(1, 1), qRgb(255, 0, 0));  // its own folder and below: loaded
    // The relative path up a level, the absolute file URL and the HTTP address each leave their
    // quarter transparent.
    EXPECT_EQ(qAlpha(drawn.pixel(6, 1)), 0);
    EXPECT_EQ(qAlpha(drawn.pixel(1, 6)), 0);
    EXPECT_EQ(qAlpha(drawn.pixel(6, 6)), 0);
    // Any connection attempt during drawing would still be waiting in the backlog, so false means
    // none was made.
    EXPECT_FALSE(listener.Called());
}

// Each hostile file is refused with a message or drawn, in bounded time,
// into a surface of the size asked for.
TEST(SvgDocument, HostileFilesAreRefusedOrDrawnWithinBounds) {
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString();
    // A 100 MB file, as a hole: nothing of it is read.
    WriteText(root + "/big.svg", "<svg");
    // Only the four bytes "<svg" are written; resize_file extends the file to 100 MiB without
    // writing the rest.
    std::filesystem::resize_file(root + "/big.svg", 100 << 20);
    // 64 MiB of spaces compress to a small gzip file that is very large once expanded.
    const std::string filler = R"(<svg xmlns="http://www.w3.org/2000/svg">)" + std::string(64 << 20, ' ') + "</svg>";
    const Bytes bomb = Gzip(filler);
    tools::WriteFile(root + "/bomb.svgz", bomb);
    struct Case {
        std::string file;
        const char* message;  // nullptr: drawn
    };
    // The huge-size file must be drawn. Each of the others must be refused with an error
    // containing its message fragment.
    const std::vector<Case> cases = {
        {kData + "hostile/huge-size.svg", nullptr}, {kData + "hostile/deep.svg", "Excessive depth"},
        {kData + "hostile/entities.svg", "entity"}, {root + "/big.svg", "too large"},
        {root + "/bomb.svgz", "too large"},
    };
    for (const Case& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        try {
            const Bitmap drawn = SvgDocument::Open(c.file).Render(64);
            EXPECT_EQ(c.message, nullptr) << c.file;
            // The surface is 64 pixels wide whatever size the file declares.
            EXPECT_EQ(drawn.Width(), 64);
        } catch (const Error& e) {
            // An error on a case meant to be drawn fails the test and shows the error's text.
            ASSERT_NE(c.message, nullptr) << c.file << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // Each case, whether refused or drawn, must finish within 3 seconds.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << c.file;
    }
}

}  // namespace

}  // namespace tavrin
