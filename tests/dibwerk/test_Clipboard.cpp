// The clipboard exports: a clear failure without a GUI application, and with
// one (offscreen platform) icon images going on and DIBs coming off.

#include "DibCalls.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace tavrin {

using namespace dibtest;

namespace {

// A 2 x 2 24-bit icon image: red, blue over white, black.
Bytes IconImage() {
    // Height 4 counts two colour rows and two mask rows. Each 1-bit mask row of a 2-pixel image
    // pads to 4 bytes, which is why 8 zero bytes are appended.
    Bytes image = PackedDib(2, 2, 24, {}, {0xFF0000, 0x0000FF, 0xFFFFFF, 0x000000});
    PutU32At(&image[8], 4);
    image.insert(image.end(), 8, 0);  // mask rows
    return image;
}

}  // namespace

// The assertion needs no application object to exist at this point; the Clipboard suite creates
// one only in its own set-up and deletes it in its tear-down.
TEST(ClipboardWithoutApplication, BothCallsFailWithAMessage) {
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    const Bytes image = IconImage();
    char error[KX_DIB_ERROR_SIZE] = "";
    EXPECT_FALSE(Kx_DIBToClipboard(image.data(), static_cast<uint32_t>(image.size()), 0, error));
    EXPECT_STREQ(error, "The clipboard needs a running desktop application (QGuiApplication)");
    // Clearing the buffer means the second message cannot be one left over from the first call.
    std::strcpy(error, "");
    EXPECT_EQ(Kx_DIBFromClipboard(error), nullptr);
    EXPECT_STREQ(error, "The clipboard needs a running desktop application (QGuiApplication)");
}

class Clipboard : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // argc and argv are static because QGuiApplication keeps referring to them for as long as
        // it exists.
        static int argc = 1;
        static char name[] = "test_dibwerk";
        static char* argv[] = {name, nullptr};
        app_ = new QGuiApplication(argc, argv);
    }
    static void TearDownTestSuite() {
        delete app_;
        app_ = nullptr;
    }
    static QGuiApplication* app_;
};
QGuiApplication* Clipboard::app_ = nullptr;

TEST_F(Clipboard, IconImageGoesOnAsTheColourDibAndComesBack) {
    const Bytes image = IconImage();
    char error[KX_DIB_ERROR_SIZE] = "";
    ASSERT_TRUE(Kx_DIBToClipboard(image.data(), static_cast<uint32_t>(image.size()), 0, error)) << error;

    // Other programs see the picture.
    const QImage pasted = QGuiApplication::clipboard()->image();
    ASSERT_EQ(pasted.size(), QSize(2, 2));
    // pixel() returns ARGB, so the alpha byte is masked off; (0, 0) is the top-left red and (1, 1)
    // the bottom-right black.
    EXPECT_EQ(pasted.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(pasted.pixel(1, 1) & 0xFFFFFF, 0x000000u);

    // The DIB comes back with its height halved and the mask bytes trailing.
    const auto* dib = static_cast<const uint8_t*>(Kx_DIBFromClipboard(error));
    ASSERT_NE(dib, nullptr) << error;
    Bytes expected = image;
    // Only biHeight differs, 2 instead of the image's 4.
    PutU32At(&expected[8], 2);
    EXPECT_EQ(Bytes(dib, dib + expected.size()), expected);
}

TEST_F(Clipboard, ShortIconImageIsRefused) {
    const Bytes image = IconImage();
    char error[KX_DIB_ERROR_SIZE] = "";
    // 39 bytes is one short of the 40-byte header.
    EXPECT_FALSE(Kx_DIBToClipboard(image.data(), 39, 0, error));
    EXPECT_STREQ(error, "The icon image is too short");
    // image.size() - 20 = 44 bytes keeps the header but cuts into the pixels it promises.
    EXPECT_FALSE(Kx_DIBToClipboard(image.data(), static_cast<uint32_t>(image.size() - 20), 0, error));
    EXPECT_STREQ(error, "The bitmap is shorter than its header says");
}

TEST_F(Clipboard, AnyPictureComesOffAsA32BitDib) {
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(QColor(10, 20, 30));
    picture.setPixel(2, 0, qRgb(200, 100, 50));
    QGuiApplication::clipboard()->setImage(picture);
    char error[KX_DIB_ERROR_SIZE] = "";
    const auto* dib = static_cast<const uint8_t*>(Kx_DIBFromClipboard(error));
    ASSERT_NE(dib, nullptr) << error;
    // A 40-byte header plus 3 x 2 pixels of 4 bytes each, with no colour table.
    const Bytes copy(dib, dib + 40 + 3 * 2 * 4);
    EXPECT_EQ(ByteReader(copy).I32(4), 3);
    EXPECT_EQ(ByteReader(copy).I32(8), 2);
    EXPECT_EQ(ByteReader(copy).U16(14), 32);
    // qRgb(200, 100, 50) reads back as 0xC86432, and the fill colour (10, 20, 30) as 0x0A141E.
    EXPECT_EQ(PixelAt(copy, 2, 0, false), 0xC86432u);
    EXPECT_EQ(PixelAt(copy, 0, 1, false), 0x0A141Eu);
}

TEST_F(Clipboard, NoPictureGivesNullAndLeavesTheErrorTextAlone) {
    QGuiApplication::clipboard()->setText("just words");
    char error[KX_DIB_ERROR_SIZE] = "untouched";
    // With no picture on the clipboard, the export returns null and leaves the error text as it
    // was.
    EXPECT_EQ(Kx_DIBFromClipboard(error), nullptr);
    EXPECT_STREQ(error, "untouched");
}

// Callers size the DIB from its header: a BMP whose pixels are cut short
// must never be handed out as it is.
TEST_F(Clipboard, TruncatedBmpGivesWayToThePictureOrFails) {
    // A 4 x 4 image at 24 bits is 54 + 4 * 12 = 102 bytes, so the cut copy of 92 bytes ends inside
    // the pixels.
    const Bytes whole = BmpOf(PackedDib(4, 4, 24, {}, std::vector<uint32_t>(16, 0x102030)));
    const QByteArray cut(reinterpret_cast<const char*>(whole.data()), static_cast<qsizetype>(whole.size() - 10));
    QImage picture(2, 3, QImage::Format_RGB32);
    picture.fill(QColor(1, 2, 3));
    // The cut BMP is offered twice: once alongside a 2 x 3 picture and once on its own.
    for (const bool withPicture : {true, false}) {
        auto mime = std::make_unique<QMimeData>();
        mime->setData("image/bmp", cut);
        if (withPicture) mime->setImageData(picture);
        // setMimeData takes ownership, hence the release().
        QGuiApplication::clipboard()->setMimeData(mime.release());
        char error[KX_DIB_ERROR_SIZE] = "";
        const auto* dib = static_cast<const uint8_t*>(Kx_DIBFromClipboard(error));
        if (withPicture) {
            ASSERT_NE(dib, nullptr) << error;
            // Width 2 and height 3 show that the DIB came from the picture, not from the 4 x 4
            // BMP.
            EXPECT_EQ(ByteReader(dib, 40).I32(4), 2);
            EXPECT_EQ(ByteReader(dib, 40).I32(8), 3);
        } else {
            EXPECT_EQ(dib, nullptr);
            EXPECT_STREQ(error, "The clipboard's BMP is damaged");
        }
    }
}

}  // namespace tavrin
