#pragma once
// The built-in importer and exporter of Xcursor files, the cursors of
// Linux desktops (a theme's cursors/ folder). They carry no extension, so
// the registry finds them by their "Xcur" magic; each is read as one
// cursor named after the file, animated when a size holds several frames.
// One file without extension is written per cursor; icons are left out
// with a warning, having no hotspot to give.

#include "BuiltIn.h"
#include "IcoFormat.h"
#include "PluginText.h"
#include "formats/XcursorFile.h"
#include "imaging/CursorXcursor.h"
#include "model/IconList.h"
#include "platform/LibraryWarnings.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"

namespace tavrin {

class XcursorImporter : public BuiltInImporter {
public:
    XcursorImporter()
        : BuiltInImporter({.fileName = "IconCursors.ipl",
                           .extension = "XCUR",
                           .description = QT_TRANSLATE_NOOP("FileFilter", "Xcursor"),
                           .aboutKind = PluginKind::Icon},
                          {.iconLists = true, .concurrent = true}) {}

    int ReadIcons(const std::string& path, IconList& list) const override {
        // As large as libXcursor's table of contents lets a file be in practice.
        constexpr uint64_t kLargestFile = uint64_t(256) << 20;
        const Bytes bytes = ReadWholeFileIf(
            path, 4, [](std::span<const uint8_t> head) { return IsXcursor(head); }, kLargestFile);
        list.Add(XcursorToCursor(ReadXcursor(bytes), IconNameFromFile(path)));
        return 1;
    }
};

class XcursorExporter : public BuiltInExporter {
public:
    XcursorExporter()
        : BuiltInExporter({.fileName = "IconCursors.ipl",
                           .extension = "XCURSOR",
                           .description = QT_TRANSLATE_NOOP("FileFilter", "Xcursor (Linux cursor)"),
                           .aboutKind = PluginKind::Icon},
                          {.eachIcon = true, .iconList = true}) {}

protected:
    // Each cursor at every size it has; a page size asked for is not made.
    void Write(const ExportRequest& request, ExportProgress& progress) const override {
        for (size_t k = 0; k < request.positions.size(); ++k) {
            const Icon& icon = request.icons[request.positions[k]];
            if (!icon.IsCursor()) {
                ReportSkippedIcon("\"" + icon.Name() + "\"", msg::kNotACursor);
                continue;
            }
            const Bytes bytes = XcursorBytes(CursorToXcursor(icon));
            const int number = static_cast<int>(k) + 1;
            // A free name, so nothing is replaced (as the ICO exporter writes).
            WriteScratchFile(MakeExportFileName(icon, request.folder, request.baseName, "", number, -1), bytes);
            progress.IconWritten();
        }
    }
};

}  // namespace tavrin
