#include "ModuleImporter.h"

#include "formats/ModuleIcons.h"
#include "model/IconList.h"
#include "platform/ErrorAdapter.h"

#include <memory>

namespace tavrin {

namespace {
const BuiltInFacts kAppsFacts = {
    .fileName = "IconApps.ipl",
    .extension = "CPL",
    .description = "Application, Library",
    .canImportIconList = true,
    .aboutKind = pkApps};
}

ModuleImporter::ModuleImporter() : BuiltInImporter(kAppsFacts, {"OCX"}) {}

bool ModuleImporter::ImportIconList(IconList& list, const std::string& fileName, int& count) {
    count = 0;
    return CaptureFailure(LastError, [&] {
        // A file the extraction cannot read simply holds no icons.
        ModuleIcons module;
        module.Load(fileName);
        const std::string name = IconNameFromFile(fileName);
        for (int i = 0; i < module.Count(); ++i) {
            std::unique_ptr<Icon> icon = module.Captured(i);
            if (!icon) continue;
            icon->SetName(name);
            list.Add(std::move(icon));
            ++count;
        }
        return true;
    });
}

}  // namespace tavrin
