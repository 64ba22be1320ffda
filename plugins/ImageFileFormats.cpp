#include "ImageFileFormats.h"
#include "imaging/BitmapPages.h"
#include "platform/ErrorAdapter.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include "imaging/ImageBridge.h"
#include "model/IconList.h"
#include "platform/Canvas.h"
#include "platform/IconImageDecoder.h"
#include "platform/IniFile.h"
#include "platform/IndexError.h"
#include "FormatRegistry.h"
#include "IcoFormat.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace tavrin {

namespace {

const BuiltInFacts kImportFacts = {
    .fileName = "GraphicsIO.ipl",
    .extension = "",
    .description = "",
    .canImportIconList = true,
    .canImportBitmap = true,
    .aboutKind = pkGraphics};
const BuiltInFacts kExportFacts = {
    .fileName = "GraphicsIO.ipl",
    .extension = "",
    .description = "",
    .canExportIcon = true,
    .canExportIconList = true,
    .aboutKind = pkGraphics};

void AddFurtherExtensions(const ImageFormatInfo& format, std::vector<std::string>& extensions) {
    const int count = std::clamp(format.AltCount, 0, static_cast<int>(format.AltExt.size()));
    for (int i = 0; i < count; ++i) extensions.push_back(format.AltExt[static_cast<size_t>(i)]);
}

// Loads fileName into bridge, reduced to no less than twice largestPage
// where its codec can (whole when largestPage is empty); throws the bridge's
// message when nothing came of it.
void LoadImageFile(BridgeBitmap& bridge, const std::string& fileName, QSize largestPage) {
    bridge.LoadFromFile(fileName, largestPage);
    if (bridge.Empty()) throw Error(bridge.LastError, fileName);
}

bool IsReadableFile(const std::string& fileName) {
    const QFileInfo info(QFile::decodeName(QByteArray::fromStdString(fileName)));
    return info.isFile() && info.isReadable();
}

// Image number page of a loaded file: 0 (or any number when the file has no
// sub-images) is the main image, n the sub-image n - 1.
const Bitmap& ImageOf(const BridgeBitmap& bridge, uint16_t page) {
    if (bridge.SubImages.Count() == 0 || page == 0) return bridge;
    if (page > bridge.SubImages.Count()) throw IndexError(page - 1);
    const SubImage& sub = bridge.SubImages.Items(page - 1);
    if (!sub.Frame) throw IndexError(page - 1);
    return *sub.Frame;
}

// The save depth of the bridge's table with bitsPerPixel. A depth outside
// the table (such as 15 bits) has none, so the writer's preferred depth is used.
std::optional<SaveDepth> SaveDepthOf(int bitsPerPixel) {
    switch (bitsPerPixel) {
        case 1: return SaveDepth::Bits1;
        case 4: return SaveDepth::Bits4;
        case 8: return SaveDepth::Bits8;
        case 16: return SaveDepth::Bits16;
        case 24: return SaveDepth::Bits24;
        case 32: return SaveDepth::Bits32;
        default: return std::nullopt;
    }
}

bool IsIndexed(PixelFormat format) {
    return format == PixelFormat::pf1bit || format == PixelFormat::pf4bit || format == PixelFormat::pf8bit;
}

PixelFormat PixelFormatOf(SaveDepth depth) {
    switch (depth) {
        case SaveDepth::Bits1: return PixelFormat::pf1bit;
        case SaveDepth::Bits2:  // no 2-bit bitmaps here; the nearest that holds them
        case SaveDepth::Bits4: return PixelFormat::pf4bit;
        case SaveDepth::Bits8: return PixelFormat::pf8bit;
        case SaveDepth::Bits16: return PixelFormat::pf16bit;
        case SaveDepth::Bits24: return PixelFormat::pf24bit;
        case SaveDepth::Bits32: break;
    }
    return PixelFormat::pf32bit;
}

// The picture of bitmap at the depth ChooseSaveFormat gives, in its own
// colours: an indexed depth takes them as its table when they fit.
void BringToSaveDepth(BridgeBitmap& bitmap, const std::string& ext, int bitsPerPixel) {
    const PixelFormat format = ChooseSaveFormat(bitmap, ext, bitsPerPixel);
    if (!IsIndexed(format)) {
        bitmap.SetFormat(format);
        return;
    }
    const QImage own = WithOwnColourTable(bitmap.Image(), format);
    if (!own.isNull()) {
        bitmap.SetImage(own, format);
        return;
    }
    // More colours than the depth holds: true colour where the writer takes
    // it, else the nearest colours of the depth's standard table.
    const PixelFormat trueColour = ChooseSaveFormat(bitmap, ext, 24);
    bitmap.SetFormat(IsIndexed(trueColour) ? format : trueColour);
}

bool HasClearPixels(const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(row[x]) != 255) return true;
    }
    return false;
}

// PNG is the picture type people use for icons with a clear background, so
// a page with clear pixels (its alpha, or its AND mask) keeps them there
// whatever its depth; other types draw such a page over white.
bool KeepsTransparency(const BridgeBitmap& bitmap, const QImage& picture, const std::string& ext) {
    return UpperCaseAscii(ext) == "PNG" && ChooseSaveFormat(bitmap, ext, 32) == PixelFormat::pf32bit &&
           HasClearPixels(picture);
}

// A decoded page picture (straight ARGB32) at the depth its writer takes:
// at 32 bits with the page's alpha (for PNG, too, any page with clear
// pixels), at any other depth over white where the page is transparent.
void PutPicture(BridgeBitmap& bitmap, const QImage& picture, const std::string& ext, int bitsPerPixel) {
    if (ChooseSaveFormat(bitmap, ext, bitsPerPixel) == PixelFormat::pf32bit ||
        KeepsTransparency(bitmap, picture, ext)) {
        bitmap.SetImage(picture.convertToFormat(QImage::Format_ARGB32), PixelFormat::pf32bit);
        return;
    }
    QImage opaque(picture.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    {
        QPainter painter(&opaque);
        painter.drawImage(0, 0, picture);
    }
    bitmap.SetImage(opaque.convertToFormat(QImage::Format_ARGB32), PixelFormat::pf32bit);
    BringToSaveDepth(bitmap, ext, bitsPerPixel);
}

}  // namespace

// --- Importer -----------------------------------------------------------------

ImageFileImporter::ImageFileImporter(const ImageFormatInfo& format)
    : BuiltInImporter(kImportFacts, {}), Extension(format.Ext), Description(format.Description),
      MultiImage(format.MultiImage) {
    AddFurtherExtensions(format, Extensions);
}

bool ImageFileImporter::ImportBitmap(const std::string& fileName, uint16_t& page, Bitmap* bitmap) {
    return ImportBitmapForPages(fileName, page, bitmap, QSize());
}

bool ImageFileImporter::ImportBitmapForPages(const std::string& fileName, uint16_t& page, Bitmap* bitmap,
                                             QSize largestPage) {
    return CaptureFailure(LastError, [&] {
        // A single-image format holds exactly one image: counting it needs no
        // decoding (a damaged file still fails when its image is asked for).
        if (bitmap == nullptr && !MultiImage && IsReadableFile(fileName)) {
            page = 1;
            return true;
        }
        BridgeBitmap bridge;
        LoadImageFile(bridge, fileName, largestPage);
        if (bitmap == nullptr) {
            // The count travels in 16 bits; more images than that are not offered.
            page = static_cast<uint16_t>(std::min(bridge.SubImages.Count() + 1, 0xFFFF));
            return true;
        }
        const Bitmap& image = ImageOf(bridge, page);
        bitmap->SetImage(image.Image(), image.Format());
        return true;
    });
}

bool ImageFileImporter::ImportIconList(IconList& list, const std::string& fileName, int& count) {
    count = 0;
    return CaptureFailure(LastError, [&] {
        // Every image becomes a page at its own size cut to 128 a side,
        // known before decoding.
        BridgeBitmap bridge;
        LoadImageFile(bridge, fileName, QSize(kLargestOwnSizePage, kLargestOwnSizePage));
        const std::string name = IconNameFromFile(fileName);
        for (int i = 0; i <= bridge.SubImages.Count(); ++i) {
            const Bitmap& image = ImageOf(bridge, static_cast<uint16_t>(i));
            auto icon = std::make_unique<Icon>();
            if (!AddFromBitmap(*icon, image, false, 0, 0)) {
                LastError = icon->LastError;
                return false;
            }
            icon->SetName(name);
            list.Add(std::move(icon));
            ++count;
        }
        return true;
    });
}

// --- Exporter -----------------------------------------------------------------

ImageFileExporter::ImageFileExporter(const ImageFormatInfo& format)
    : BuiltInExporter(kExportFacts), Extension(format.Ext), Description(format.Description) {
    AddFurtherExtensions(format, Extensions);
}

void ImageFileExporter::PrepareBitmap(BridgeBitmap&) {}

bool ImageFileExporter::ExportIconList(IconList& list, int count, const IndexBlock& indices, bool singleSize,
                                           int width, int height, const std::string& folder,
                                           const std::string& baseName, int& exported) {
    exported = 0;
    return CaptureFailure(LastError, [&] {
        RequireExportCount(count);
        for (int k = 0; k < count; ++k) {
            const Icon& icon = list.Items(indices[static_cast<size_t>(k)]);
            if (singleSize) {
                const std::string name = MakeExportFileName(icon, folder, baseName, Extension, k + 1, -1);
                if (!WriteImage(icon, width, height, true, name)) return false;
            } else {
                for (int j = 0; j < icon.PageCount(); ++j) {
                    const std::string name = MakeExportFileName(icon, folder, baseName, Extension, k + 1, j);
                    if (!WritePage(icon, j, name)) return false;
                }
            }
            ++exported;
            IconWritten();
        }
        return true;
    });
}

bool ImageFileExporter::WritePage(const Icon& icon, int pageIndex, const std::string& fileName) {
    if (pageIndex < 0 || pageIndex >= icon.PageCount()) {
        LastError = msg::kPageOutOfRange;
        return false;
    }
    const auto index = static_cast<uint16_t>(pageIndex);
    BridgeBitmap bitmap;
    if (!CaptureFailure(LastError, [&] {
            icon.RequireUsablePage(index);  // the size rule, named, before any pixel
            PutPicture(bitmap, ReadIconImage(icon.Page(index), QImage::Format_ARGB32), Extension,
                       icon.PageFormat(index).biBitCount);
        }))
        return false;
    return Save(bitmap, fileName);
}

// Draws the icon's page nearest width x height into a fresh bridge bitmap
// (white where the mask leaves it transparent), brings it to the depth the
// writer takes and saves it.
bool ImageFileExporter::WriteImage(const Icon& icon, int width, int height, bool stretch,
                                       const std::string& fileName) {
    // The page drawn must pass the size rule: none is drawn blank.
    if (!CaptureFailure(LastError, [&] {
            icon.RequireUsablePage(static_cast<uint16_t>(
                icon.NearestPage(static_cast<uint16_t>(width), static_cast<uint16_t>(height))));
        }))
        return false;
    BridgeBitmap bitmap;
    bitmap.SetSize(width, height);
    int bitCount = 0;
    {
        Canvas canvas(bitmap);
        int drawnWidth = width;
        int drawnHeight = height;
        icon.Draw(canvas, stretch, bitCount, drawnWidth, drawnHeight, QRect(0, 0, width, height));
    }
    if (!CaptureFailure(LastError, [&] { BringToSaveDepth(bitmap, Extension, bitCount); })) return false;
    return Save(bitmap, fileName);
}

bool ImageFileExporter::Save(BridgeBitmap& bitmap, const std::string& fileName) {
    PrepareBitmap(bitmap);
    if (bitmap.SaveToImageFile(Extension, fileName)) return true;
    LastError = bitmap.LastError;
    return false;
}

PixelFormat ChooseSaveFormat(const BridgeBitmap& bridge, const std::string& ext, int bitsPerPixel) {
    SaveDepthSet saveDepths;
    SaveDepth defaultDepth = SaveDepth::Bits32;
    if (!bridge.GetSaveCaps(ext, saveDepths, defaultDepth)) throw Error(msg::kSaveNotSupportFormat);
    const std::optional<SaveDepth> depth = SaveDepthOf(bitsPerPixel);
    return PixelFormatOf(depth && saveDepths.Has(*depth) ? *depth : defaultDepth);
}

// --- Options in the .ini file -------------------------------------------------

int ReadSaveOption(const std::string& configFile, const SaveOption& option) {
    if (configFile.empty()) return option.fallback;
    return IniFile(configFile).ReadInteger(option.section, option.key, option.fallback);
}

bool WriteSaveOption(const std::string& configFile, const SaveOption& option, int value) {
    if (configFile.empty()) return false;
    IniFile ini(configFile);
    ini.WriteInteger(option.section, option.key, value);
    return ini.UpdateFile();
}

OptionedImageFileExporter::OptionedImageFileExporter(const ImageFormatInfo& format, std::string configFile,
                                               const SaveOption& option)
    : ImageFileExporter(format), ConfigFile(std::move(configFile)), option_(option) {}

void OptionedImageFileExporter::OptionsForm() {
    int value = ReadOption();
    if (EditOption(value)) WriteSaveOption(ConfigFile, option_, value);
}

JpegExporter::JpegExporter(const ImageFormatInfo& format, std::string configFile)
    : OptionedImageFileExporter(format, std::move(configFile), kJpegQualityOption) {}

void JpegExporter::PrepareBitmap(BridgeBitmap& bitmap) { bitmap.JpegQuality = Quality.value_or(ReadOption()); }

bool JpegExporter::EditOption(int& value) {
    return UserInterface() != nullptr && UserInterface()->EditJpegOptions(value);
}

TiffExporter::TiffExporter(const ImageFormatInfo& format, std::string configFile)
    : OptionedImageFileExporter(format, std::move(configFile), kTiffCompressOption) {}

void TiffExporter::PrepareBitmap(BridgeBitmap& bitmap) { bitmap.TiffCompress = static_cast<uint8_t>(ReadOption()); }

bool TiffExporter::EditOption(int& value) {
    return UserInterface() != nullptr && UserInterface()->EditTiffOptions(value);
}

PnmExporter::PnmExporter(const ImageFormatInfo& format, std::string configFile)
    : OptionedImageFileExporter(format, std::move(configFile), kPnmStoredTypeOption) {}

void PnmExporter::PrepareBitmap(BridgeBitmap& bitmap) { bitmap.PnmStoredType = static_cast<uint8_t>(ReadOption()); }

bool PnmExporter::EditOption(int& value) {
    return UserInterface() != nullptr && UserInterface()->EditPnmOptions(value);
}

// --- Registration -------------------------------------------------------------

void RegisterImageFiles(FormatRegistry& registry) {
    const BridgeBitmap bridge;  // only for its format table
    for (const ImageFormatInfo& format : bridge.Formats) {
        const std::string ext = UpperCaseAscii(format.Ext);
        if (ext == "ICO" || ext == "CUR") continue;  // icon files have their own importer
        if (format.Load != nullptr) registry.AddImporter(std::make_unique<ImageFileImporter>(format));
        if (format.Save == nullptr) continue;
        if (ext == "JPG")
            registry.AddExporter(std::make_unique<JpegExporter>(format, registry.ConfigFile));
        else if (ext == "TIF")
            registry.AddExporter(std::make_unique<TiffExporter>(format, registry.ConfigFile));
        else if (ext == "PBM")
            registry.AddExporter(std::make_unique<PnmExporter>(format, registry.ConfigFile));
        else
            registry.AddExporter(std::make_unique<ImageFileExporter>(format));
    }
}

}  // namespace tavrin
