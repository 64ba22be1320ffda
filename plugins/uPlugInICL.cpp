/*
 * Adapts the icon-library reader and writer (TKxIcl) to the built-in import and export interfaces.
 * Import loads a file's icons straight into the caller's list. Export copies the chosen icons into
 * a new list and hands that list to the writer. Both paths turn a false result or a thrown
 * std::exception into LastError and false, so callers see a single error path.
 */
#include "uPlugInICL.h"

#include "formats/uICL.h"
#include "model/uIconList.h"

#include <memory>

namespace {
// The two records differ only in their second and third flags: the import record sets one, the
// export record sets the other.
const TBuiltInFacts kIclImportFacts = {"IconICL.ipl", "ICL", "Icon Library", false, true, false, pkIcl};
const TBuiltInFacts kIclExportFacts = {"IconICL.ipl", "ICL", "Icon Library", false, false, true, pkIcl};
}  // namespace

TIconImport_Icl::TIconImport_Icl() : TBuiltInImport(kIclImportFacts, {"DLL", "EXE"}) {}

bool TIconImport_Icl::ImportIconList(TKxIconList& list, const std::string& fileName, int& count) {
    try {
        TKxIcl reader;
        if (reader.LoadFromFile(fileName, list, count)) return true;
        LastError = reader.LastError;
        return false;
    } catch (const std::exception& e) {
        LastError = e.what();
        return false;
    }
}

TIconExport_Icl::TIconExport_Icl() : TBuiltInExport(kIclExportFacts) {}

bool TIconExport_Icl::ExportIconList(TKxIconList& list, int count, const TIndexBlock& indices, bool, int, int,
                                     const std::string&, const std::string& baseName, int& exported) {
    exported = 0;
    try {
        if (!CheckExportCount(count, LastError)) return false;
        TKxIconList selected;
        // indices maps the k-th exported icon to its position in list, and only its first count
        // entries are read. Each icon is copied with Assign into a new icon that selected owns.
        for (int k = 0; k < count; ++k) {
            auto copy = std::make_unique<TKxIcon>();
            copy->Assign(list.Items(indices[static_cast<size_t>(k)]));
            selected.Add(std::move(copy));
        }
        if (!baseName.empty()) {
            TKxIcl writer;
            if (!writer.SaveToFile(baseName, selected)) {
                LastError = writer.LastError;
                return false;
            }
        }
        // exported counts the copies, so with an empty baseName it still equals count even though
        // no file was written.
        exported = selected.Count();
        return true;
    } catch (const std::exception& e) {
        LastError = e.what();
        return false;
    }
}
