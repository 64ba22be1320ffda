/*
 * Builds importers and exporters from the image bridge's format table and moves images between
 * files and icon lists through a TISeeBitmap created anew on each call. Importers load the file
 * and turn its main image and each sub-image into an icon, or copy one of them into a bitmap.
 * Exporters draw each selected icon, or each of its pages, onto a bridge bitmap, pick a pixel
 * depth the format's writer takes, let PrepareBitmap apply format options and save. The JPEG, TIFF
 * and PBM exporters read their one option from the .ini file at every save and write it back only
 * when the installed dialog is accepted.
 */
#include "uPlugInGraph.h"

#include "imaging/ZAzo.h"
#include "model/uIconList.h"
#include "platform/Canvas.h"
#include "platform/IniFile.h"
#include "platform/ListError.h"
#include "uIconIO.h"
#include "uPlugInIcon.h"

#include <algorithm>
#include <memory>

namespace {

const TBuiltInFacts kImportFacts = {"GraphicsIO.ipl", "", "", false, true, true, pkGraphics};
const TBuiltInFacts kExportFacts = {"GraphicsIO.ipl", "", "", false, true, true, pkGraphics};

TGraphicsOptionsEditors optionsEditors;

void AddFurtherExtensions(const TISeeImageIO& format, std::vector<std::string>& extensions) {
    // AltCount is clamped to the array: AltCount 5 with 3 slots adds 3 extensions, a negative
    // AltCount adds none.
    const int count = std::clamp(format.AltCount, 0, static_cast<int>(format.AltExt.size()));
    for (int i = 0; i < count; ++i) extensions.push_back(format.AltExt[static_cast<size_t>(i)]);
}

// Loads fileName into bridge; false with the bridge's message when nothing came of it.
bool LoadImageFile(TISeeBitmap& bridge, const std::string& fileName, std::string& error) {
    // Success is judged by whether the bitmap holds an image, not by any result of LoadFromFile.
    bridge.LoadFromFile(fileName);
    if (!bridge.Empty()) return true;
    error = bridge.LastError;
    return false;
}

// Image number page of a loaded file: 0 (or any number when the file has no
// sub-images) is the main image, n the sub-image n - 1.
const TBitmap& ImageOf(const TISeeBitmap& bridge, uint16_t page) {
    // With two sub-images, page 0 is the main image, 1 and 2 the sub-images, and page 3 throws
    // EListError(2).
    if (bridge.SubImages.Count() == 0 || page == 0) return bridge;
    if (page > bridge.SubImages.Count()) throw EListError(page - 1);
    const TISeeSubImage& sub = bridge.SubImages.Items(page - 1);
    // A sub-image entry without a bitmap is handled like a missing index.
    if (!sub.Bitmap) throw EListError(page - 1);
    return *sub.Bitmap;
}

// Depth classes of the bridge's save table, by bits per pixel. A depth
// outside the table (such as 15 bits) gets class 7, which no writer takes,
// so the writer's preferred depth is used.
int DepthClass(int bitsPerPixel) {
    switch (bitsPerPixel) {
        case 1: return sd1bit;
        case 4: return sd4bit;
        case 8: return sd8bit;
        case 16: return sd16bit;
        case 24: return sd24bit;
        case 32: return sd32bit;
        default: return 7;
    }
}

TPixelFormat PixelFormatOfClass(int depthClass) {
    switch (depthClass) {
        case sd1bit: return TPixelFormat::pf1bit;
        case sd2bit:  // no 2-bit bitmaps here; the nearest that holds them
        case sd4bit: return TPixelFormat::pf4bit;
        case sd8bit: return TPixelFormat::pf8bit;
        case sd16bit: return TPixelFormat::pf16bit;
        case sd24bit: return TPixelFormat::pf24bit;
        default: return TPixelFormat::pf32bit;
    }
}

}  // namespace

// --- Importer -----------------------------------------------------------------

TIconImport_Imagefile::TIconImport_Imagefile(const TISeeImageIO& format)
    : TBuiltInImport(kImportFacts, {}), Extension(format.Ext), Description(format.Description),
      MultiImage(format.MultiImage) {
    // The format's alternate extensions join Extensions, which the base constructor was given
    // empty.
    AddFurtherExtensions(format, Extensions);
}

bool TIconImport_Imagefile::ImportBitmap(const std::string& fileName, uint16_t& page, TBitmap* bitmap) {
    try {
        TISeeBitmap bridge;
        if (!LoadImageFile(bridge, fileName, LastError)) return false;
        if (bitmap == nullptr) {
            // The count travels in 16 bits; more images than that are not offered.
            page = static_cast<uint16_t>(std::min(bridge.SubImages.Count() + 1, 0xFFFF));
            return true;
        }
        // Here page is only read; it is not changed.
        const TBitmap& image = ImageOf(bridge, page);
        bitmap->SetImage(image.Image(), image.PixelFormat());
        return true;
    } catch (const std::exception& e) {
        LastError = e.what();
        return false;
    }
}

bool TIconImport_Imagefile::ImportIconList(TKxIconList& list, const std::string& fileName, int& count) {
    count = 0;
    try {
        TISeeBitmap bridge;
        if (!LoadImageFile(bridge, fileName, LastError)) return false;
        const std::string name = IconNameFromFile(fileName);
        // The bound is inclusive because index 0 is the main image and 1 .. Count the sub-images;
        // icons added before a failing AddFromBitmap stay in list and in count.
        for (int i = 0; i <= bridge.SubImages.Count(); ++i) {
            const TBitmap& image = ImageOf(bridge, static_cast<uint16_t>(i));
            auto icon = std::make_unique<TKxIcon>();
            if (!icon->AddFromBitmap(image, false, 0, 0)) {
                LastError = icon->LastError;
                return false;
            }
            icon->SetName(name);
            list.Add(std::move(icon));
            ++count;
        }
        return true;
    } catch (const std::exception& e) {
        LastError = e.what();
        return false;
    }
}

// --- Exporter -----------------------------------------------------------------

TIconExport_Imagefile::TIconExport_Imagefile(const TISeeImageIO& format)
    : TBuiltInExport(kExportFacts), Extension(format.Ext), Description(format.Description) {
    AddFurtherExtensions(format, Extensions);
}

void TIconExport_Imagefile::PrepareBitmap(TISeeBitmap&) {}

bool TIconExport_Imagefile::ExportIconList(TKxIconList& list, int count, const TIndexBlock& indices, bool singleSize,
                                           int width, int height, const std::string& folder,
                                           const std::string& baseName, int& exported) {
    exported = 0;
    try {
        if (!CheckExportCount(count, LastError)) return false;
        for (int k = 0; k < count; ++k) {
            // Only the first count entries of indices are read, each a position in list.
            const TKxIcon& icon = list.Items(indices[static_cast<size_t>(k)]);
            if (singleSize) {
                // A single-size file gets page -1 in its name and is drawn stretched to width x
                // height; per-page files keep each page's own size.
                const std::string name = MakeExportFileName(icon, folder, baseName, Extension, k + 1, -1);
                if (!WriteImage(icon, width, height, true, name)) return false;
            } else {
                for (int j = 0; j < icon.PageCount(); ++j) {
                    const std::string name = MakeExportFileName(icon, folder, baseName, Extension, k + 1, j);
                    if (!WritePage(icon, j, name)) return false;
                }
            }
            // exported counts icons, not files: an icon written as four page files adds one.
            ++exported;
        }
        return true;
    } catch (const std::exception& e) {
        LastError = e.what();
        return false;
    }
}

bool TIconExport_Imagefile::WritePage(const TKxIcon& icon, int pageIndex, const std::string& fileName) {
    if (pageIndex < 0 || pageIndex >= icon.PageCount()) {
        LastError = "Icon image page no overflow";
        return false;
    }
    const PageHeader h = icon.PageFormat(static_cast<uint16_t>(pageIndex));
    // The page header's height covers image and mask, so half of it is the image height: a 32 x 64
    // header gives a 32 x 32 file.
    return WriteImage(icon, h.biWidth, h.biHeight / 2, false, fileName);
}

// Draws the icon's page nearest width x height into a fresh bridge bitmap
// (white where the mask leaves it transparent), brings it to the depth the
// writer takes and saves it.
bool TIconExport_Imagefile::WriteImage(const TKxIcon& icon, int width, int height, bool stretch,
                                       const std::string& fileName) {
    TISeeBitmap bitmap;
    bitmap.SetSize(width, height);
    int bitCount = 0;
    {
        // The canvas lives in its own block so it is destroyed before the bitmap's pixel format
        // changes and it is saved.
        TCanvas canvas(bitmap);
        int drawnWidth = width;
        int drawnHeight = height;
        // Draw reports the depth of the page it used in bitCount, which then decides the save
        // depth.
        icon.Draw(canvas, stretch, bitCount, drawnWidth, drawnHeight, QRect(0, 0, width, height));
    }
    TPixelFormat format{};
    if (!ChooseSaveFormat(bitmap, Extension, bitCount, format, LastError)) return false;
    bitmap.SetPixelFormat(format);
    // Format options are applied after the depth change, right before saving.
    PrepareBitmap(bitmap);
    if (bitmap.SaveToImageFile(Extension, fileName)) return true;
    LastError = bitmap.LastError;
    return false;
}

bool ChooseSaveFormat(const TISeeBitmap& bridge, const std::string& ext, int bitsPerPixel, TPixelFormat& format,
                      std::string& error) {
    uint8_t saveDepths = 0;
    uint8_t defaultDepth = 0;
    if (!bridge.GetSaveCaps(ext, saveDepths, defaultDepth)) {
        error = "Save not support this format";
        return false;
    }
    const int depthClass = DepthClass(bitsPerPixel);
    // Bit n of saveDepths marks depth class n as writable: a 24-bit page stays pf24bit when bit
    // sd24bit is set; otherwise the writer's default class is mapped to a pixel format.
    format = PixelFormatOfClass((saveDepths >> depthClass) & 1 ? depthClass : defaultDepth);
    return true;
}

// --- Options in the .ini file -------------------------------------------------

int ReadSaveOption(const std::string& configFile, const TSaveOption& option) {
    // Without a config file no file is opened and the fallback is used, such as 75 for JPEG
    // quality.
    if (configFile.empty()) return option.fallback;
    return TIniFile(configFile).ReadInteger(option.section, option.key, option.fallback);
}

bool WriteSaveOption(const std::string& configFile, const TSaveOption& option, int value) {
    // False without a config file; otherwise the result of flushing the file tells whether the
    // value was stored.
    if (configFile.empty()) return false;
    TIniFile ini(configFile);
    ini.WriteInteger(option.section, option.key, value);
    return ini.UpdateFile();
}

// Copies all three pointers; a null one leaves that dialog unavailable.
void SetGraphicsOptionsEditors(const TGraphicsOptionsEditors& editors) { optionsEditors = editors; }

TIconExport_WithOption::TIconExport_WithOption(const TISeeImageIO& format, std::string configFile,
                                               const TSaveOption& option)
    : TIconExport_Imagefile(format), ConfigFile(std::move(configFile)), option_(option) {}

void TIconExport_WithOption::OptionsForm() {
    int value = ReadOption();
    // Nothing is written when the dialog is cancelled or no editor is installed, and a failed
    // write is not reported.
    if (EditOption(value)) WriteSaveOption(ConfigFile, option_, value);
}

TIconExport_Jpeg::TIconExport_Jpeg(const TISeeImageIO& format, std::string configFile)
    : TIconExport_WithOption(format, std::move(configFile), kJpegQualityOption) {}

// The option is read at each save, so a value changed in the dialog applies to the next export
// without rebuilding the exporter.
void TIconExport_Jpeg::PrepareBitmap(TISeeBitmap& bitmap) { bitmap.JpegQuality = ReadOption(); }

bool TIconExport_Jpeg::EditOption(int& value) {
    // False when the widgets layer installed no JPEG editor, so OptionsForm writes nothing; the
    // TIFF and PNM versions below work the same way.
    return optionsEditors.EditJpegOptions != nullptr && optionsEditors.EditJpegOptions(value);
}

TIconExport_Tiff::TIconExport_Tiff(const TISeeImageIO& format, std::string configFile)
    : TIconExport_WithOption(format, std::move(configFile), kTiffCompressOption) {}

void TIconExport_Tiff::PrepareBitmap(TISeeBitmap& bitmap) { bitmap.TiffCompress = static_cast<uint8_t>(ReadOption()); }

bool TIconExport_Tiff::EditOption(int& value) {
    return optionsEditors.EditTiffOptions != nullptr && optionsEditors.EditTiffOptions(value);
}

TIconExport_Pbm::TIconExport_Pbm(const TISeeImageIO& format, std::string configFile)
    : TIconExport_WithOption(format, std::move(configFile), kPnmStoredTypeOption) {}

void TIconExport_Pbm::PrepareBitmap(TISeeBitmap& bitmap) { bitmap.PnmStoredType = static_cast<uint8_t>(ReadOption()); }

bool TIconExport_Pbm::EditOption(int& value) {
    return optionsEditors.EditPnmOptions != nullptr && optionsEditors.EditPnmOptions(value);
}

// --- Registration -------------------------------------------------------------

void RegisterImageFiles(TIconIO& registry) {
    // The bridge is created only to walk its format list; no image is loaded.
    const TISeeBitmap bridge;  // only for its format table
    for (const TISeeImageIO& format : bridge.Formats) {
        // Upper case, so the comparisons below also match lower-case table entries.
        const std::string ext = UpperCaseAscii(format.Ext);
        if (ext == "ICO" || ext == "CUR") continue;  // icon files have their own importer
        // A format gets an importer, an exporter, both or neither, depending on which of its load
        // and save functions exist; for each format its importer is added before its exporter.
        if (format.Load != nullptr) registry.AddImporter(std::make_unique<TIconImport_Imagefile>(format));
        if (format.Save == nullptr) continue;
        // JPG, TIF and PBM get option exporters that share the registry's config file; every other
        // writable format gets a plain exporter.
        if (ext == "JPG")
            registry.AddExporter(std::make_unique<TIconExport_Jpeg>(format, registry.ConfigFile));
        else if (ext == "TIF")
            registry.AddExporter(std::make_unique<TIconExport_Tiff>(format, registry.ConfigFile));
        else if (ext == "PBM")
            registry.AddExporter(std::make_unique<TIconExport_Pbm>(format, registry.ConfigFile));
        else
            registry.AddExporter(std::make_unique<TIconExport_Imagefile>(format));
    }
}
