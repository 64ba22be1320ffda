#include "LibraryFormat.h"

#include "formats/IconLibraryFile.h"
#include "model/IconList.h"
#include "platform/ErrorAdapter.h"

#include <memory>

namespace tavrin {

namespace {
const BuiltInFacts kIclImportFacts = {
    .fileName = "IconICL.ipl",
    .extension = "ICL",
    .description = "Icon Library",
    .canImportIconList = true,
    .aboutKind = pkIcl};
const BuiltInFacts kIclExportFacts = {
    .fileName = "IconICL.ipl",
    .extension = "ICL",
    .description = "Icon Library",
    .canExportIconList = true,
    .aboutKind = pkIcl};
}  // namespace

// Icon libraries, programs and DLLs, and the other kinds of module that
// carry resources, named here so that the folder search (which goes by
// extension) finds them too: screen savers, drivers, DirectShow and audio
// codecs, language and resource files (Windows 10 keeps shell32's icons in
// .mun files), EFI programs and telephony providers.
LibraryImporter::LibraryImporter()
    : BuiltInImporter(kIclImportFacts, {"DLL", "EXE", "MUN", "SCR", "SYS", "DRV", "AX", "MUI", "EFI", "ACM", "TSP"}) {}

bool LibraryImporter::ImportIconList(IconList& list, const std::string& fileName, int& count) {
    return CaptureFailure(LastError, [&] {
        IconLibraryFile reader;
        if (reader.LoadFromFile(fileName, list, count)) return true;
        LastError = reader.LastError;
        return false;
    });
}

LibraryExporter::LibraryExporter() : BuiltInExporter(kIclExportFacts) {}

bool LibraryExporter::ExportIconList(IconList& list, int count, const IndexBlock& indices, bool, int, int,
                                     const std::string&, const std::string& baseName, int& exported) {
    exported = 0;
    return CaptureFailure(LastError, [&] {
        RequireExportCount(count);
        IconList selected;
        for (int k = 0; k < count; ++k) {
            auto copy = std::make_unique<Icon>();
            copy->Assign(list[indices[static_cast<size_t>(k)]]);
            selected.Add(std::move(copy));
        }
        if (!baseName.empty()) {
            IconLibraryFile writer;
            if (!writer.SaveToFile(baseName, selected)) {
                LastError = writer.LastError;
                return false;
            }
        }
        exported = selected.Count();
        return true;
    });
}

}  // namespace tavrin
