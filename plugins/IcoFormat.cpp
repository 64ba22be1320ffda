#include "IcoFormat.h"
#include "imaging/BitmapPages.h"
#include "model/IcoFile.h"
#include "platform/ErrorAdapter.h"
#include "platform/FilePath.h"
#include "platform/IcoDirectory.h"

#include "model/IconList.h"
#include "platform/SafeFile.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace tavrin {

namespace {

const BuiltInFacts kIconImportFacts = {
    .fileName = "IconIcon.ipl",
    .extension = "ICO",
    .description = "Icon",
    .canImportIconList = true,
    .aboutKind = pkIcon};
const BuiltInFacts kIconExportFacts = {
    .fileName = "IconIcon.ipl",
    .extension = "ICO",
    .description = "Icon",
    .canExportIcon = true,
    .canExportIconList = true,
    .aboutKind = pkIcon};

}  // namespace

// --- Import -----------------------------------------------------------------------

IcoImporter::IcoImporter() : BuiltInImporter(kIconImportFacts, {"CUR"}) {}

bool IcoImporter::ImportIconList(IconList& list, const std::string& fileName, int& count) {
    return CaptureFailure(LastError, [&] {
        auto icon = std::make_unique<Icon>();
        // A file that only bears the extension is not read beyond its header.
        ReadIcoStream(ReadWholeFileIf(fileName, kIcoHeaderSize, IsIcoHeader), *icon);
        // A file whose directory names no image yields nothing, and that is no failure.
        if (icon->PageCount() > 0) {
            icon->SetName(IconNameFromFile(fileName));
            list.Add(std::move(icon));
            count = 1;
        }
        return true;
    });
}

// --- Export -----------------------------------------------------------------------

namespace {

// The export name is always a free one, so the file is written as a new
// file: it can never replace anything, and it need not wait for the disk
// (thousands of icons are exported in one go).
void WriteExportedIcon(Icon& icon, const std::string& name, bool singleSize, int width, int height) {
    Bytes stream;
    if (singleSize) {
        Bytes page;
        Icon single;
        if (!PageOfSize(icon, width, height, page)) throw Error(icon.LastError);
        if (!single.AddImage(page))
            throw Error(single.LastError.empty() ? msg::kConvertedNotValidIconImage : single.LastError);
        stream = IcoStream(single);
    } else {
        stream = IcoStream(icon);
    }
    WriteScratchFile(name, stream);
}

}  // namespace

IcoExporter::IcoExporter() : BuiltInExporter(kIconExportFacts) {}

bool IcoExporter::ExportIconList(IconList& list, int count, const IndexBlock& indices, bool singleSize,
                                      int width, int height, const std::string& folder,
                                      const std::string& baseName, int& exported) {
    exported = 0;
    return CaptureFailure(LastError, [&] {
        RequireExportCount(count);
        for (int k = 0; k < count; ++k) {
            Icon& icon = list.Items(indices[static_cast<size_t>(k)]);
            const std::string name = MakeExportFileName(icon, folder, baseName, "ico", k + 1, -1);
            WriteExportedIcon(icon, name, singleSize, width, height);
            ++exported;
            IconWritten();
        }
        return true;
    });
}

// --- Export file names ----------------------------------------------------------------

namespace {

// Blank: nothing but spaces and control characters (bytes up to the space).
bool IsBlank(const std::string& text) {
    for (unsigned char c : text)
        if (c > ' ') return false;
    return true;
}

bool KeptInFileName(unsigned char c) {
    return c >= '!' && c <= '~' && std::strchr("\\/:*?'\"<>|", c) == nullptr;
}

bool NameTaken(const std::string& path) {
    std::error_code error;
    // Any entry counts, a dangling link included: we must never write through one.
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace

std::string DepthLabel(int bitsPerPixel) {
    switch (bitsPerPixel) {
        case 1: return "Mono";
        case 4: return "16";
        case 8: return "256";
        case 15: return "15b";
        case 16: return "16b";
        case 24: return "24b";
        case 32: return "XP";
        default: return "Unknown";
    }
}

std::string ExportName(const Icon& icon, const std::string& prefix, int number) {
    std::string clean;
    if (!IsBlank(icon.Name()))
        for (unsigned char c : icon.Name())
            if (KeptInFileName(c)) clean += static_cast<char>(c);
    // The program passes the library's full path as the prefix: only its
    // name may become part of a file name, or the file would land in (or
    // fail on) folders named after the library's own.
    return clean.empty() ? FileNameWithoutExt(prefix) + std::to_string(number) : clean;
}

std::string MakeExportFileName(const Icon& icon, const std::string& folder, const std::string& prefix,
                               const std::string& ext, int number, int pageIndex) {
    const std::string dir = !folder.empty() && folder.back() == '/' ? folder : folder + "/";

    std::string base = dir + ExportName(icon, prefix, number);

    if (pageIndex >= 0 && pageIndex < icon.PageCount()) {
        const PageHeader h = icon.PageFormat(static_cast<uint16_t>(pageIndex));
        base += "_" + std::to_string(h.biWidth) + "_" + std::to_string(h.ImageHeight()) + "_" +
                DepthLabel(h.biBitCount);
    }

    return FreeFileName(base, ext);
}

std::string FreeFileName(const std::string& stem, const std::string& ext) {
    const std::string dotExt = !ext.empty() && ext.front() == '.' ? ext : "." + ext;
    std::string candidate = stem + dotExt;
    for (int n = 1; NameTaken(candidate); ++n) candidate = stem + "_" + std::to_string(n) + dotExt;
    return candidate;
}

}  // namespace tavrin
