#include "IcoFormat.h"
#include "imaging/BitmapPages.h"
#include "model/AniFile.h"
#include "model/CursorAnimation.h"
#include "model/IcoFile.h"
#include "platform/AniChunks.h"
#include "platform/Error.h"
#include "platform/FilePath.h"
#include "platform/IcoDirectory.h"
#include "platform/Messages.h"

#include "model/IconList.h"
#include "platform/SafeFile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

namespace tavrin {

namespace {

const BuiltInFacts kIconFacts = {.fileName = "IconIcon.ipl",
                                 .extension = "ICO",
                                 .description = QT_TRANSLATE_NOOP("FileFilter", "Icon"),
                                 .aboutKind = PluginKind::Icon};

}  // namespace

// --- Import -----------------------------------------------------------------------

IcoImporter::IcoImporter() : BuiltInImporter(kIconFacts, {.iconLists = true, .concurrent = true}, {"CUR", "ANI"}) {}

int IcoImporter::ReadIcons(const std::string& path, IconList& list) const {
    auto icon = std::make_unique<Icon>();
    // A file that only bears the extension is not read beyond its header;
    // what it is (icon, cursor, animated cursor) its content says.
    constexpr size_t kHeadSize = 12;
    const Bytes bytes = ReadWholeFileIf(
        path, kHeadSize, [](std::span<const uint8_t> head) { return IsIcoHeader(head) || IsAniFile(head); });
    if (IsAniFile(bytes))
        ReadAniStream(bytes, *icon);
    else
        ReadIcoStream(bytes, *icon);
    // A file whose directory names no image yields nothing, and that is no failure.
    if (icon->PageCount() == 0) return 0;
    icon->SetName(IconNameFromFile(path));
    list.Add(std::move(icon));
    return 1;
}

// --- Export -----------------------------------------------------------------------

namespace {

// One page of the size asked for; a cursor's hotspot moves with its page
// when that is scaled.
std::shared_ptr<Icon> OnePage(const Icon& icon, const QSize& size) {
    auto single = std::make_shared<Icon>();
    if (!single->AddImage(PageOfSize(icon, size.width(), size.height()))) throw Error(msg::kConvertedNotValidIconImage);
    if (icon.IsCursor()) {
        const auto from = static_cast<uint16_t>(
            icon.NearestPage(static_cast<uint16_t>(size.width()), static_cast<uint16_t>(size.height())));
        const PageHeader h = icon.PageFormat(from);
        const Hotspot hotspot = icon.PageHotspot(from);
        single->SetKind(IconKind::Cursor);
        single->SetPageHotspot(
            0, {static_cast<uint16_t>(int64_t(hotspot.x) * size.width() / std::max(h.biWidth, 1)),
                static_cast<uint16_t>(int64_t(hotspot.y) * size.height() / std::max<int64_t>(h.ImageHeight(), 1))});
    }
    return single;
}

// Every frame of an animated cursor as OnePage, in the same play.
std::shared_ptr<Icon> OnePagePerFrame(const Icon& icon, const QSize& size) {
    std::shared_ptr<Icon> first = OnePage(icon, size);
    if (const CursorAnimation* animation = icon.Animation()) {
        auto resized = std::make_shared<CursorAnimation>(*animation);
        for (auto& frame : resized->laterFrames) frame = OnePage(*frame, size);
        first->SetAnimation(std::move(resized));
    }
    return first;
}

// The file an icon is written as: an icon file, a cursor file keeping the
// hotspots, or an animated cursor keeping its frames and play.
const char* ExportExtension(const Icon& icon) {
    switch (icon.Kind()) {
        case IconKind::Cursor:
            return "cur";
        case IconKind::AnimatedCursor:
            return "ani";
        case IconKind::Icon:
            break;
    }
    return "ico";
}

Bytes ExportStream(const Icon& icon) {
    switch (icon.Kind()) {
        case IconKind::Cursor:
            return CurStream(icon);
        case IconKind::AnimatedCursor:
            return AniStream(icon);
        case IconKind::Icon:
            break;
    }
    return IcoStream(icon);
}

// The export name is always a free one, so the file is written as a new
// file: it can never replace anything, and it need not wait for the disk
// (thousands of icons are exported in one go).
void WriteExportedIcon(Icon& icon, const std::string& name, const std::optional<QSize>& size) {
    WriteScratchFile(name, size ? ExportStream(*OnePagePerFrame(icon, *size)) : ExportStream(icon));
}

}  // namespace

IcoExporter::IcoExporter() : BuiltInExporter(kIconFacts, {.eachIcon = true, .iconList = true}) {}

void IcoExporter::Write(const ExportRequest& request, ExportProgress& progress) const {
    for (size_t k = 0; k < request.positions.size(); ++k) {
        Icon& icon = request.icons[request.positions[k]];
        const int number = static_cast<int>(k) + 1;
        WriteExportedIcon(icon,
                          MakeExportFileName(icon, request.folder, request.baseName, ExportExtension(icon), number, -1),
                          request.size);
        progress.IconWritten();
    }
}

// --- Export file names ----------------------------------------------------------------

namespace {

// Blank: nothing but spaces and control characters (bytes up to the space).
bool IsBlank(const std::string& text) {
    for (unsigned char c : text)
        if (c > ' ') return false;
    return true;
}

bool KeptInFileName(unsigned char c) { return c >= '!' && c <= '~' && std::strchr("\\/:*?'\"<>|", c) == nullptr; }

bool NameTaken(const std::string& path) {
    std::error_code error;
    // Any entry counts, a dangling link included: we must never write through one.
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace

std::string DepthLabel(int bitsPerPixel) {
    switch (bitsPerPixel) {
        case 1:
            return "Mono";
        case 4:
            return "16";
        case 8:
            return "256";
        case 15:
            return "15b";
        case 16:
            return "16b";
        case 24:
            return "24b";
        case 32:
            return "XP";
        default:
            return "Unknown";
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
        base +=
            "_" + std::to_string(h.biWidth) + "_" + std::to_string(h.ImageHeight()) + "_" + DepthLabel(h.biBitCount);
    }

    return FreeFileName(base, ext);
}

std::string FreeFileName(const std::string& stem, const std::string& ext) {
    const std::string dotExt = ext.empty() || ext.front() == '.' ? ext : "." + ext;
    std::string candidate = stem + dotExt;
    for (int n = 1; NameTaken(candidate); ++n) candidate = stem + "_" + std::to_string(n) + dotExt;
    return candidate;
}

}  // namespace tavrin
