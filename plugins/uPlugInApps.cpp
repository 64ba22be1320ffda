/*
 * Built-in importer for the icons stored inside an application or library file, with OCX as a
 * further extension. Each index of the module read yields one icon holding its small image, then
 * its large one, named after the file; count is reset to 0 and grows by one per icon added.
 */
#include "uPlugInApps.h"

#include "formats/ModuleIcons.h"
#include "model/uIconList.h"

#include <memory>

namespace {
const TBuiltInFacts kAppsFacts = {"IconApps.ipl", "CPL", "Application, Library", false, true, false, pkApps};
}

TIconImport_Apps::TIconImport_Apps() : TBuiltInImport(kAppsFacts, {"OCX"}) {}

bool TIconImport_Apps::ImportIconList(TKxIconList& list, const std::string& fileName, int& count) {
    count = 0;
    try {
        // A file the extraction cannot read simply holds no icons.
        TModuleIcons module;
        module.Load(fileName);
        const std::string name = IconNameFromFile(fileName);
        for (int i = 0; i < module.Count(); ++i) {
            const TIconHandle large = module.Large(i);
            const TIconHandle small = module.Small(i);
            if (!large.Valid() && !small.Valid()) continue;
            auto icon = std::make_unique<TKxIcon>();
            icon->AddFromIconHandle(small);
            icon->AddFromIconHandle(large);
            // An entry whose handles both gave no page is skipped rather than added empty.
            if (icon->PageCount() == 0) continue;
            icon->SetName(name);
            list.Add(std::move(icon));
            ++count;
        }
        return true;
    } catch (const std::exception& e) {
        LastError = e.what();
        return false;
    }
}
