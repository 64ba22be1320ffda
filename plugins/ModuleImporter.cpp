/*
 * Builds the importer of .cpl and .ocx files: a library importer with facts of its own that reads
 * them as libraries are read.
 */
#include "ModuleImporter.h"

namespace tavrin {

namespace {
const BuiltInFacts kAppsFacts = {.fileName = "IconApps.ipl",
                                 .extension = "CPL",
                                 .description = QT_TRANSLATE_NOOP("FileFilter", "Application, Library"),
                                 .aboutKind = PluginKind::Apps};
}

ModuleImporter::ModuleImporter() : LibraryImporter(kAppsFacts, {"OCX"}) {}

}  // namespace tavrin
