#pragma once
// Image-file importers and exporters: one importer per readable and one
// exporter per writable format of the image bridge. The JPEG, TIFF and
// PBM/PGM/PPM exporters keep one save option each in the program's .ini
// file and offer an options dialog.

#include "BuiltIn.h"
#include "platform/Bitmap.h"

#include <cstdint>
#include <string>

class TIconIO;
class TKxIcon;
class TISeeBitmap;
struct TISeeImageIO;

class TIconImport_Imagefile : public TBuiltInImport {
public:
    explicit TIconImport_Imagefile(const TISeeImageIO& format);

    std::string Extension;    // upper case, e.g. "BMP"
    std::string Description;  // e.g. "Windows Bitmap"
    bool MultiImage = false;

    std::string GetExtension() override { return Extension; }
    std::string GetDescription() override { return Description; }
    bool IsMultiImage() override { return MultiImage; }

    // Every image of the file (main image, then its sub-images) as one icon
    // each, all named after the file.
    bool ImportIconList(TKxIconList& list, const std::string& fileName, int& count) override;
    // With bitmap null, page receives the number of images; otherwise image
    // number page (0 is the main image) is copied into bitmap. The file is
    // read anew on every call.
    bool ImportBitmap(const std::string& fileName, uint16_t& page, TBitmap* bitmap) override;
};

class TIconExport_Imagefile : public TBuiltInExport {
public:
    explicit TIconExport_Imagefile(const TISeeImageIO& format);

    std::string Extension;
    std::string Description;

    std::string GetExtension() override { return Extension; }
    std::string GetDescription() override { return Description; }

    // Without singleSize one file per page of each icon, named after the
    // icon, page size and depth label; with it one file per icon at
    // width x height. Files written before a failure stay.
    bool ExportIconList(TKxIconList& list, int count, const TIndexBlock& indices, bool singleSize, int width,
                        int height, const std::string& folder, const std::string& baseName,
                        int& exported) override;

    // Sets format-specific save options just before the bitmap is saved.
    virtual void PrepareBitmap(TISeeBitmap& bitmap);

private:
    bool WritePage(const TKxIcon& icon, int pageIndex, const std::string& fileName);
    bool WriteImage(const TKxIcon& icon, int width, int height, bool stretch, const std::string& fileName);
};

// One integer save option in a section of the .ini file, read and written
// through a fresh file object on every access (never cached).
struct TSaveOption {
    const char* section;
    const char* key;
    int fallback;
};
inline constexpr TSaveOption kJpegQualityOption = {"PlugIn_Jpeg_SavePara", "Quality", 75};
inline constexpr TSaveOption kTiffCompressOption = {"PlugIn_Tiff_SavePara", "Compress", 0};
inline constexpr TSaveOption kPnmStoredTypeOption = {"PlugIn_Pnm_SavePara", "StoredType", 0};

int ReadSaveOption(const std::string& configFile, const TSaveOption& option);
bool WriteSaveOption(const std::string& configFile, const TSaveOption& option, int value);

// An exporter with one option in the .ini file and an options dialog.
class TIconExport_WithOption : public TIconExport_Imagefile {
public:
    TIconExport_WithOption(const TISeeImageIO& format, std::string configFile, const TSaveOption& option);

    std::string ConfigFile;

    bool HasOptions() override { return true; }
    // Shows the dialog with the current value; OK writes the new one.
    void OptionsForm() override;

protected:
    int ReadOption() const { return ReadSaveOption(ConfigFile, option_); }
    // Shows the dialog for value; true when the user accepted it.
    virtual bool EditOption(int& value) = 0;

private:
    TSaveOption option_;
};

class TIconExport_Jpeg : public TIconExport_WithOption {
public:
    TIconExport_Jpeg(const TISeeImageIO& format, std::string configFile);
    void PrepareBitmap(TISeeBitmap& bitmap) override;

protected:
    bool EditOption(int& value) override;
};

class TIconExport_Tiff : public TIconExport_WithOption {
public:
    TIconExport_Tiff(const TISeeImageIO& format, std::string configFile);
    void PrepareBitmap(TISeeBitmap& bitmap) override;

protected:
    bool EditOption(int& value) override;
};

class TIconExport_Pbm : public TIconExport_WithOption {
public:
    TIconExport_Pbm(const TISeeImageIO& format, std::string configFile);
    void PrepareBitmap(TISeeBitmap& bitmap) override;

protected:
    bool EditOption(int& value) override;
};

// The registration step of the image-file group: importers and exporters
// for every format of the bridge's table except ICO and CUR, format by format.
void RegisterImageFiles(TIconIO& registry);

// The pixel depth a page of bitsPerPixel is written at in the format of ext:
// its own when the writer takes it, else the writer's preferred one. False
// with "Save not support this format" when the bridge has no such format.
bool ChooseSaveFormat(const TISeeBitmap& bridge, const std::string& ext, int bitsPerPixel, TPixelFormat& format,
                      std::string& error);

// The options dialogs live in the widgets layer, which installs them with
// SetGraphicsOptionsEditors; without them (the command-line tool) no dialog
// shows and the options stay as they are.
struct TGraphicsOptionsEditors {
    bool (*EditJpegOptions)(int& quality) = nullptr;
    bool (*EditPnmOptions)(int& storedType) = nullptr;
    bool (*EditTiffOptions)(int& compression) = nullptr;
};
void SetGraphicsOptionsEditors(const TGraphicsOptionsEditors& editors);
