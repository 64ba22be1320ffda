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

    std::string GetExtension() const override { return extension_; }
    std::string GetDescription() const override { return description_; }

    // Every image of the file (main image, then its sub-images) as one icon
    // each, all named after the file.
    int ReadIcons(const std::string& path, IconList& list) const override;
    // The file is read anew on every call; a single-image format counts one
    // image without decoding (a damaged file fails when the image is read).
    int PageCount(const std::string& path, QSize largestPage) const override;
    // Image index (0 is the main image).
    Bitmap ReadPage(const std::string& path, int index, QSize largestPage) const override;

private:
    std::string extension_;    // upper case, e.g. "BMP"
    std::string description_;  // e.g. "Windows Bitmap"
};

class ImageFileExporter : public BuiltInExporter {
public:
    explicit ImageFileExporter(const ImageFormatInfo& format, ExportCapabilities abilities = kPictureWriting);

    std::string GetExtension() const override { return extension_; }
    std::string GetDescription() const override { return description_; }

    static constexpr ExportCapabilities kPictureWriting = {.eachIcon = true, .iconList = true};

protected:
    // Without a size one file per page of each icon, named after the icon,
    // page size and depth label; with it one file per icon at that size.
    // Files written before a failure stay.
    void Write(const ExportRequest& request, ExportProgress& progress) const override;

    // Sets format-specific save options just before the bitmap is saved.
    virtual void PrepareBitmap(BridgeBitmap& bitmap, const ExportRequest& request) const;

private:
    // Page pageIndex itself, decoded, never another page of its size.
    void WritePage(const Icon& icon, int pageIndex, const std::string& fileName, const ExportRequest& request) const;
    void WriteImage(const Icon& icon, QSize size, const std::string& fileName, const ExportRequest& request) const;
    void Save(BridgeBitmap& bitmap, const std::string& fileName, const ExportRequest& request) const;

    std::string extension_;
    std::string description_;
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
// False when there is no options file to write into; raises FileError when
// it cannot be written.
bool WriteSaveOption(const std::string& configFile, const SaveOption& option, int value);

// An exporter with one option in the .ini file and an options dialog.
class OptionedImageFileExporter : public ImageFileExporter {
public:
    OptionedImageFileExporter(const ImageFormatInfo& format, std::string configFile, const SaveOption& option,
                              ExportCapabilities abilities = kPictureWriting);

    const std::string& ConfigFile() const { return configFile_; }

    bool HasOptions() const override { return true; }
    // Shows the dialog with the current value; OK writes the new one.
    void OptionsForm() const override;

protected:
    int ReadOption() const { return ReadSaveOption(configFile_, option_); }
    // Shows the dialog for value; true when the user accepted it.
    virtual bool EditOption(int& value) const = 0;

private:
    std::string configFile_;
    SaveOption option_;
};

// Takes the request's quality (1 to 100) in place of the saved one, as
// tavrin-cli's --quality gives it; the saved one is left alone.
class JpegExporter : public OptionedImageFileExporter {
public:
    JpegExporter(const ImageFormatInfo& format, std::string configFile);

protected:
    void PrepareBitmap(BridgeBitmap& bitmap, const ExportRequest& request) const override;
    bool EditOption(int& value) const override;
};

class TiffExporter : public OptionedImageFileExporter {
public:
    TiffExporter(const ImageFormatInfo& format, std::string configFile);

protected:
    void PrepareBitmap(BridgeBitmap& bitmap, const ExportRequest& request) const override;
    bool EditOption(int& value) const override;
};

class PnmExporter : public OptionedImageFileExporter {
public:
    PnmExporter(const ImageFormatInfo& format, std::string configFile);

protected:
    void PrepareBitmap(BridgeBitmap& bitmap, const ExportRequest& request) const override;
    bool EditOption(int& value) const override;
};

// The registration step of the image-file group: importers and exporters
// for every format of the bridge's table except ICO and CUR, format by format.
void RegisterImageFiles(FormatRegistry& registry);

// The pixel depth a page of bitsPerPixel is written at in the format of ext:
// its own when the writer takes it, else the writer's preferred one. Throws
// Error(msg::kSaveNotSupportFormat) when the bridge has no such format.
BitDepth ChooseSaveDepth(const BridgeBitmap& bridge, const std::string& ext, int bitsPerPixel);

}  // namespace tavrin
