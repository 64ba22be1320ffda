#pragma once
// The built-in importer of control-panel modules and ActiveX controls
// (.cpl, .ocx): an entry of its own in the registry and the Open dialog
// ("Application, Library"), reading every page of every icon group as the
// library importer reads programs and DLLs.

#include "LibraryFormat.h"

namespace tavrin {

class ModuleImporter : public LibraryImporter {
public:
    ModuleImporter();
};

}  // namespace tavrin
