#include "ModuleImporter.h"

namespace tavrin {

namespace {
const BuiltInFacts kAppsFacts = {
    .fileName = "IconApps.ipl",
    .extension = "CPL",
    .description = "Application, Library",
    .canImportIconList = true,
    .aboutKind = pkApps};
}

ModuleImporter::ModuleImporter() : LibraryImporter(kAppsFacts, {"OCX"}) {}

}  // namespace tavrin
