#include "LibraryFormat.h"

#include "formats/IconLibraryFile.h"
#include "model/IconList.h"
#include "platform/Error.h"

#include <memory>

namespace tavrin {

namespace {
const BuiltInFacts kIclFacts = {.fileName = "IconICL.ipl",
                                .extension = "ICL",
                                .description = QT_TRANSLATE_NOOP("FileFilter", "Icon Library"),
                                .aboutKind = PluginKind::Icl};
constexpr ImportCapabilities kLibraryReading = {.iconLists = true, .libraries = true, .concurrent = true};
}  // namespace

// Icon libraries, programs and DLLs, and the other kinds of module that
// carry resources, named here so that the folder search (which goes by
// extension) finds them too: screen savers, drivers, DirectShow and audio
// codecs, language and resource files (Windows 10 keeps shell32's icons in
// .mun files), EFI programs and telephony providers.
LibraryImporter::LibraryImporter()
    : BuiltInImporter(kIclFacts, kLibraryReading,
                      {"DLL", "EXE", "MUN", "SCR", "SYS", "DRV", "AX", "MUI", "EFI", "ACM", "TSP"}) {}

LibraryImporter::LibraryImporter(const BuiltInFacts& facts, std::initializer_list<const char*> furtherExtensions)
    : BuiltInImporter(facts, kLibraryReading, furtherExtensions) {}

int LibraryImporter::ReadIcons(const std::string& path, IconList& list) const {
    return NamingFile(path, [&] { return IconLibraryFile().LoadFromFile(path, list); });
}

LibraryExporter::LibraryExporter() : BuiltInExporter(kIclFacts, {.iconList = true}) {}

void LibraryExporter::Write(const ExportRequest& request, ExportProgress& progress) const {
    IconList selected;
    for (const int position : request.positions) {
        auto copy = std::make_unique<Icon>();
        copy->Assign(request.icons[position]);
        selected.Add(std::move(copy));
    }
    if (!request.baseName.empty())
        NamingFile(request.baseName, [&] { IconLibraryFile().SaveToFile(request.baseName, selected); });
    // The library is written whole, so its icons are reported once it is.
    for (int k = 0; k < selected.Count(); ++k) progress.IconWritten();
}

}  // namespace tavrin
