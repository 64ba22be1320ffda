#pragma once
// The built-in importer of executable modules: one icon per icon group that
// the platform's icon extraction finds, captured at the small and the large
// size.

#include "BuiltIn.h"

namespace tavrin {

class ModuleImporter : public BuiltInImporter {
public:
    ModuleImporter();
    bool ImportIconList(IconList& list, const std::string& fileName, int& count) override;
};

}  // namespace tavrin
