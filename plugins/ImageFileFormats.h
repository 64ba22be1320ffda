#pragma once
// Image-file importers and exporters: one importer per readable and one
// exporter per writable format of the image bridge. The JPEG, TIFF and
// PBM/PGM/PPM exporters keep one save option each in the program's .ini
// file and offer an options dialog.

#include "BuiltIn.h"
#include "platform/Bitmap.h"

#include <QSize>

#include <cstdint>
#include <optional>
#include <string>

namespace tavrin {

class FormatRegistry;
class Icon;
class BridgeBitmap;
struct ImageFormatInfo;

class ImageFileImporter : public BuiltInImporter {
public:
    explicit ImageFileImporter(const ImageFormatInfo& format);

    std::string Extension;    // upper case, e.g. "BMP"
    std::string Description;  // e.g. "Windows Bitmap"
    bool MultiImage = false;

    std::string GetExtension() override { return Extension; }
    std::string GetDescription() override { return Description; }
    bool IsMultiImage() override { return MultiImage; }

    // Every image of the file (main image, then its sub-images) as one icon
    // each, all named after the file.
    bool ImportIconList(IconList& list, const std::string& fileName, int& count) override;
    // With bitmap null, page receives the number of images; otherwise image
    // number page (0 is the main image) is copied into bitmap. The file is
    // read anew on every call. The whole picture, always.
    bool ImportBitmap(const std::string& fileName, uint16_t& page, Bitmap* bitmap) override;
    // The same for a caller that makes of each image only icon pages of at
    // most largestPage: the picture may be decoded at a reduced scale (see
    // BridgeBitmap::LoadFromFile), never below the page.
    bool ImportBitmapForPages(const std::string& fileName, uint16_t& page, Bitmap* bitmap, QSize largestPage);
};

class ImageFileExporter : public BuiltInExporter {
public:
    explicit ImageFileExporter(const ImageFormatInfo& format);

    std::string Extension;
    std::string Description;

    std::string GetExtension() override { return Extension; }
    std::string GetDescription() override { return Description; }

    // Without singleSize one file per page of each icon, named after the
    // icon, page size and depth label; with it one file per icon at
    // width x height. Files written before a failure stay.
    bool ExportIconList(IconList& list, int count, const IndexBlock& indices, bool singleSize, int width,
                        int height, const std::string& folder, const std::string& baseName,
                        int& exported) override;

    // Sets format-specific save options just before the bitmap is saved.
    virtual void PrepareBitmap(BridgeBitmap& bitmap);

private:
    // Page pageIndex itself, decoded, never another page of its size.
    bool WritePage(const Icon& icon, int pageIndex, const std::string& fileName);
    bool WriteImage(const Icon& icon, int width, int height, bool stretch, const std::string& fileName);
    bool Save(BridgeBitmap& bitmap, const std::string& fileName);
};

// One integer save option in a section of the .ini file, read and written
// through a fresh file object on every access (never cached).
struct SaveOption {
    const char* section;
    const char* key;
    int fallback;
};
inline constexpr SaveOption kJpegQualityOption = {"PlugIn_Jpeg_SavePara", "Quality", 75};
inline constexpr SaveOption kTiffCompressOption = {"PlugIn_Tiff_SavePara", "Compress", 0};
inline constexpr SaveOption kPnmStoredTypeOption = {"PlugIn_Pnm_SavePara", "StoredType", 0};

int ReadSaveOption(const std::string& configFile, const SaveOption& option);
bool WriteSaveOption(const std::string& configFile, const SaveOption& option, int value);

// An exporter with one option in the .ini file and an options dialog.
class OptionedImageFileExporter : public ImageFileExporter {
public:
    OptionedImageFileExporter(const ImageFormatInfo& format, std::string configFile, const SaveOption& option);

    std::string ConfigFile;

    bool HasOptions() override { return true; }
    // Shows the dialog with the current value; OK writes the new one.
    void OptionsForm() override;

protected:
    int ReadOption() const { return ReadSaveOption(ConfigFile, option_); }
    // Shows the dialog for value; true when the user accepted it.
    virtual bool EditOption(int& value) = 0;

private:
    SaveOption option_;
};

class JpegExporter : public OptionedImageFileExporter {
public:
    JpegExporter(const ImageFormatInfo& format, std::string configFile);
    void PrepareBitmap(BridgeBitmap& bitmap) override;

    // The quality (1 to 100) of this run in place of the saved one, as
    // tavrin-cli's --quality gives it; the saved one is left alone.
    std::optional<int> Quality;

protected:
    bool EditOption(int& value) override;
};

class TiffExporter : public OptionedImageFileExporter {
public:
    TiffExporter(const ImageFormatInfo& format, std::string configFile);
    void PrepareBitmap(BridgeBitmap& bitmap) override;

protected:
    bool EditOption(int& value) override;
};

class PnmExporter : public OptionedImageFileExporter {
public:
    PnmExporter(const ImageFormatInfo& format, std::string configFile);
    void PrepareBitmap(BridgeBitmap& bitmap) override;

protected:
    bool EditOption(int& value) override;
};

// The registration step of the image-file group: importers and exporters
// for every format of the bridge's table except ICO and CUR, format by format.
void RegisterImageFiles(FormatRegistry& registry);

// The pixel depth a page of bitsPerPixel is written at in the format of ext:
// its own when the writer takes it, else the writer's preferred one. Throws
// Error(msg::kSaveNotSupportFormat) when the bridge has no such format.
BitDepth ChooseSaveDepth(const BridgeBitmap& bridge, const std::string& ext, int bitsPerPixel);

}  // namespace tavrin
