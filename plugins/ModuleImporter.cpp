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
            const MaskedImage large = module.Large(i);
            const MaskedImage small = module.Small(i);
            if (!large.Valid() && !small.Valid()) continue;
            auto icon = std::make_unique<Icon>();
            icon->AddFromMaskedImage(small);
            icon->AddFromMaskedImage(large);
            if (icon->PageCount() == 0) continue;
            icon->SetName(name);
            list.Add(std::move(icon));
            ++count;
        }
        return true;
    });
}

}  // namespace tavrin
