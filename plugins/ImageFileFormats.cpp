#include "ImageFileFormats.h"
#include "imaging/BitmapPages.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include "imaging/ImageBridge.h"
#include "model/IconList.h"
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

// Extension and description come from each format.
const BuiltInFacts kGraphicsFacts = {
    .fileName = "GraphicsIO.ipl", .extension = "", .description = "", .aboutKind = PluginKind::Graphics};

void AddFurtherExtensions(const ImageFormatInfo& format, std::vector<std::string>& extensions) {
    const int count = std::clamp(format.AltCount, 0, static_cast<int>(format.AltExt.size()));
    for (int i = 0; i < count; ++i) extensions.push_back(format.AltExt[static_cast<size_t>(i)]);
}

// Loads fileName into bridge, reduced to no less than twice largestPage
// where its codec can (whole when largestPage is empty); a file that loads
// without a picture raises as a failed load would.
void LoadImageFile(BridgeBitmap& bridge, const std::string& fileName, QSize largestPage) {
    bridge.LoadFromFile(fileName, largestPage);
    if (bridge.Empty()) throw Error("", fileName);
}

bool IsReadableFile(const std::string& fileName) {
    const QFileInfo info(QFile::decodeName(QByteArray::fromStdString(fileName)));
    return info.isFile() && info.isReadable();
}

// Image number page of a loaded file: 0 (or any number when the file has no
// sub-images) is the main image, n the sub-image n - 1.
const Bitmap& ImageOf(const BridgeBitmap& bridge, int page) {
    if (page < 0) throw IndexError(page);
    if (bridge.SubImages.Count() == 0 || page == 0) return bridge;
    if (page > bridge.SubImages.Count()) throw IndexError(page - 1);
    const SubImage& sub = bridge.SubImages[page - 1];
    if (!sub.Frame) throw IndexError(page - 1);
    return *sub.Frame;
}

// The save depth of the bridge's table with bitsPerPixel. A depth outside
// the table (such as 15 bits) has none, so the writer's preferred depth is used.
std::optional<SaveDepth> SaveDepthOf(int bitsPerPixel) {
    switch (bitsPerPixel) {
        case 1:
            return SaveDepth::Bits1;
        case 4:
            return SaveDepth::Bits4;
        case 8:
            return SaveDepth::Bits8;
        case 16:
            return SaveDepth::Bits16;
        case 24:
            return SaveDepth::Bits24;
        case 32:
            return SaveDepth::Bits32;
        default:
            return std::nullopt;
    }
}

bool IsIndexed(BitDepth depth) {
    return depth == BitDepth::Bits1 || depth == BitDepth::Bits4 || depth == BitDepth::Bits8;
}

BitDepth BitDepthOf(SaveDepth depth) {
    switch (depth) {
        case SaveDepth::Bits1:
            return BitDepth::Bits1;
        case SaveDepth::Bits2:  // no 2-bit bitmaps here; the nearest that holds them
        case SaveDepth::Bits4:
            return BitDepth::Bits4;
        case SaveDepth::Bits8:
            return BitDepth::Bits8;
        case SaveDepth::Bits16:
            return BitDepth::Bits16;
        case SaveDepth::Bits24:
            return BitDepth::Bits24;
        case SaveDepth::Bits32:
            break;
    }
    return BitDepth::Bits32;
}

// The picture of bitmap at the depth ChooseSaveDepth gives, in its own
// colours: an indexed depth takes them as its table when they fit.
void BringToSaveDepth(BridgeBitmap& bitmap, const std::string& ext, int bitsPerPixel) {
    const BitDepth depth = ChooseSaveDepth(bitmap, ext, bitsPerPixel);
    if (!IsIndexed(depth)) {
        bitmap.SetDepth(depth);
        return;
    }
    const QImage own = WithOwnColourTable(bitmap.Image(), depth);
    if (!own.isNull()) {
        bitmap.SetImage(own, depth);
        return;
    }
    // More colours than the depth holds: true colour where the writer takes
    // it, else the nearest colours of the depth's standard table.
    const BitDepth trueColour = ChooseSaveDepth(bitmap, ext, 24);
    bitmap.SetDepth(IsIndexed(trueColour) ? depth : trueColour);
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
    return UpperCaseAscii(ext) == "PNG" && ChooseSaveDepth(bitmap, ext, 32) == BitDepth::Bits32 &&
           HasClearPixels(picture);
}

// A decoded page picture (straight ARGB32) at the depth its writer takes:
// at 32 bits with the page's alpha (for PNG, too, any page with clear
// pixels), at any other depth over white where the page is transparent.
void PutPicture(BridgeBitmap& bitmap, const QImage& picture, const std::string& ext, int bitsPerPixel) {
    if (ChooseSaveDepth(bitmap, ext, bitsPerPixel) == BitDepth::Bits32 || KeepsTransparency(bitmap, picture, ext)) {
        bitmap.SetImage(picture.convertToFormat(QImage::Format_ARGB32), BitDepth::Bits32);
        return;
    }
    QImage opaque(picture.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    {
        QPainter painter(&opaque);
        painter.drawImage(0, 0, picture);
    }
    bitmap.SetImage(opaque.convertToFormat(QImage::Format_ARGB32), BitDepth::Bits32);
    BringToSaveDepth(bitmap, ext, bitsPerPixel);
}

}  // namespace

// --- Importer -----------------------------------------------------------------

ImageFileImporter::ImageFileImporter(const ImageFormatInfo& format)
    : BuiltInImporter(kGraphicsFacts,
                      {.iconLists = true, .pictures = true, .multiImage = format.MultiImage, .concurrent = true}),
      extension_(format.Ext),
      description_(format.Description) {
    AddFurtherExtensions(format, Extensions);
}

int ImageFileImporter::PageCount(const std::string& path, QSize largestPage) const {
    if (!Capabilities().multiImage && IsReadableFile(path)) return 1;
    BridgeBitmap bridge;
    LoadImageFile(bridge, path, largestPage);
    // The count travels in 16 bits to plug-ins; more images than that are not offered.
    return std::min(bridge.SubImages.Count() + 1, 0xFFFF);
}

Bitmap ImageFileImporter::ReadPage(const std::string& path, int index, QSize largestPage) const {
    BridgeBitmap bridge;
    LoadImageFile(bridge, path, largestPage);
    const Bitmap& image = ImageOf(bridge, index);
    Bitmap copy;
    copy.SetImage(image.Image(), image.Depth());
    return copy;
}

int ImageFileImporter::ReadIcons(const std::string& path, IconList& list) const {
    // Every image becomes a page at its own size cut to 128 a side,
    // known before decoding.
    BridgeBitmap bridge;
    LoadImageFile(bridge, path, QSize(kLargestOwnSizePage, kLargestOwnSizePage));
    const std::string name = IconNameFromFile(path);
    int count = 0;
    for (int i = 0; i <= bridge.SubImages.Count(); ++i) {
        const Bitmap& image = ImageOf(bridge, i);
        auto icon = std::make_unique<Icon>();
        NamingFile(path, [&] { AddFromBitmap(*icon, image, false, 0, 0); });
        icon->SetName(name);
        list.Add(std::move(icon));
        ++count;
    }
    return count;
}

// --- Exporter -----------------------------------------------------------------

ImageFileExporter::ImageFileExporter(const ImageFormatInfo& format, ExportCapabilities abilities)
    : BuiltInExporter(kGraphicsFacts, abilities), extension_(format.Ext), description_(format.Description) {
    AddFurtherExtensions(format, Extensions);
}

void ImageFileExporter::PrepareBitmap(BridgeBitmap&, const ExportRequest&) const {}

void ImageFileExporter::Write(const ExportRequest& request, ExportProgress& progress) const {
    for (size_t k = 0; k < request.positions.size(); ++k) {
        const Icon& icon = request.icons[request.positions[k]];
        const int number = static_cast<int>(k) + 1;
        if (request.size) {
            const std::string name = MakeExportFileName(icon, request.folder, request.baseName, extension_, number, -1);
            WriteImage(icon, *request.size, name, request);
        } else {
            for (int j = 0; j < icon.PageCount(); ++j) {
                const std::string name =
                    MakeExportFileName(icon, request.folder, request.baseName, extension_, number, j);
                WritePage(icon, j, name, request);
            }
        }
        progress.IconWritten();
    }
}

void ImageFileExporter::WritePage(const Icon& icon, int pageIndex, const std::string& fileName,
                                  const ExportRequest& request) const {
    if (pageIndex < 0 || pageIndex >= icon.PageCount()) throw Error(msg::kPageOutOfRange);
    const auto index = static_cast<uint16_t>(pageIndex);
    BridgeBitmap bitmap;
    icon.RequireUsablePage(index);  // the size rule, named, before any pixel
    PutPicture(bitmap, ReadIconImage(icon.Page(index), QImage::Format_ARGB32), extension_,
               icon.PageFormat(index).biBitCount);
    Save(bitmap, fileName, request);
}

// Draws the icon's page nearest the size into a fresh bridge bitmap (white
// where the mask leaves it transparent), brings it to the depth the writer
// takes and saves it.
void ImageFileExporter::WriteImage(const Icon& icon, QSize size, const std::string& fileName,
                                   const ExportRequest& request) const {
    const int width = size.width();
    const int height = size.height();
    // The page drawn must pass the size rule: none is drawn blank.
    icon.RequireUsablePage(
        static_cast<uint16_t>(icon.NearestPage(static_cast<uint16_t>(width), static_cast<uint16_t>(height))));
    BridgeBitmap bitmap;
    bitmap.SetSize(width, height);
    int bitCount = 0;
    bitmap.Paint([&](QPainter& painter) {
        int drawnWidth = width;
        int drawnHeight = height;
        icon.Draw(painter, true, bitCount, drawnWidth, drawnHeight, QRect(0, 0, width, height));
    });
    BringToSaveDepth(bitmap, extension_, bitCount);
    Save(bitmap, fileName, request);
}

void ImageFileExporter::Save(BridgeBitmap& bitmap, const std::string& fileName, const ExportRequest& request) const {
    PrepareBitmap(bitmap, request);
    NamingFile(fileName, [&] { bitmap.SaveToImageFile(extension_, fileName); });
}

BitDepth ChooseSaveDepth(const BridgeBitmap& bridge, const std::string& ext, int bitsPerPixel) {
    SaveDepthSet saveDepths;
    SaveDepth defaultDepth = SaveDepth::Bits32;
    if (!bridge.GetSaveCaps(ext, saveDepths, defaultDepth)) throw Error(msg::kSaveNotSupportFormat);
    const std::optional<SaveDepth> depth = SaveDepthOf(bitsPerPixel);
    return BitDepthOf(depth && saveDepths.Has(*depth) ? *depth : defaultDepth);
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
    ini.UpdateFile();
    return true;
}

OptionedImageFileExporter::OptionedImageFileExporter(const ImageFormatInfo& format, std::string configFile,
                                                     const SaveOption& option, ExportCapabilities abilities)
    : ImageFileExporter(format, abilities), configFile_(std::move(configFile)), option_(option) {}

void OptionedImageFileExporter::OptionsForm() const {
    int value = ReadOption();
    if (!EditOption(value)) return;
    try {
        WriteSaveOption(configFile_, option_, value);
    } catch (const Error&) {
        // Asked from inside the save dialog, which has nobody to tell: an
        // option that cannot be written is not kept, as settings are not.
    }
}

JpegExporter::JpegExporter(const ImageFormatInfo& format, std::string configFile)
    : OptionedImageFileExporter(format, std::move(configFile), kJpegQualityOption,
                                {.eachIcon = true, .iconList = true, .quality = true}) {}

void JpegExporter::PrepareBitmap(BridgeBitmap& bitmap, const ExportRequest& request) const {
    bitmap.JpegQuality = request.quality.value_or(ReadOption());
}

bool JpegExporter::EditOption(int& value) const {
    return UserInterface() != nullptr && UserInterface()->EditJpegOptions(value);
}

TiffExporter::TiffExporter(const ImageFormatInfo& format, std::string configFile)
    : OptionedImageFileExporter(format, std::move(configFile), kTiffCompressOption) {}

void TiffExporter::PrepareBitmap(BridgeBitmap& bitmap, const ExportRequest&) const {
    bitmap.TiffCompress = static_cast<uint8_t>(ReadOption());
}

bool TiffExporter::EditOption(int& value) const {
    return UserInterface() != nullptr && UserInterface()->EditTiffOptions(value);
}

PnmExporter::PnmExporter(const ImageFormatInfo& format, std::string configFile)
    : OptionedImageFileExporter(format, std::move(configFile), kPnmStoredTypeOption) {}

void PnmExporter::PrepareBitmap(BridgeBitmap& bitmap, const ExportRequest&) const {
    bitmap.PnmStoredType = static_cast<uint8_t>(ReadOption());
}

bool PnmExporter::EditOption(int& value) const {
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
