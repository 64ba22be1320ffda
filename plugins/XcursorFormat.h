#pragma once
// The built-in importer of Xcursor files, the cursors of Linux desktops
// (a theme's cursors/ folder). They carry no extension, so the registry
// finds them by their "Xcur" magic; each is read as one cursor named
// after the file, animated when a size holds several frames.

#include "BuiltIn.h"
#include "PluginText.h"
#include "formats/XcursorFile.h"
#include "imaging/CursorXcursor.h"
#include "model/IconList.h"
#include "platform/SafeFile.h"

namespace tavrin {

class XcursorImporter : public BuiltInImporter {
public:
    XcursorImporter()
        : BuiltInImporter({.fileName = "IconCursors.ipl",
                           .extension = "XCUR",
                           .description = "Xcursor",
                           .aboutKind = PluginKind::Icon},
                          {.iconLists = true, .concurrent = true}) {}

    int ReadIcons(const std::string& path, IconList& list) const override {
        // As large as libXcursor's table of contents lets a file be in practice.
        constexpr uint64_t kLargestFile = uint64_t(256) << 20;
        const Bytes bytes = ReadWholeFileIf(path, 4, [](std::span<const uint8_t> head) { return IsXcursor(head); },
                                            kLargestFile);
        list.Add(XcursorToCursor(ReadXcursor(bytes), IconNameFromFile(path)));
        return 1;
    }
};

}  // namespace tavrin
