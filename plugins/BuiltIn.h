#pragma once
// What the built-in importers and exporters have in common: fixed facts
// (plug-in file name, author, extension, description, about-box kind) and
// capabilities in place of a plug-in item.

#include "Exporter.h"
#include "Importer.h"
#include "PluginKind.h"
#include "PluginText.h"
#include "PluginUserInterface.h"

#include <initializer_list>

namespace tavrin {

struct BuiltInFacts {
    const char* fileName;
    const char* extension;
    const char* description;
    bool hasOptions = false;
    PluginKind aboutKind = PluginKind::Apps;
};

// The maker of the built-ins.
inline constexpr const char* kBuiltInAuthor = "Orvane";

// Base is Importer or Exporter, Abilities its capability struct.
template <typename Base, typename Abilities>
class BuiltIn : public Base {
public:
    BuiltIn(const BuiltInFacts& facts, const Abilities& abilities,
            std::initializer_list<const char*> furtherExtensions = {})
        : facts_(facts), abilities_(abilities) {
        for (const char* extension : furtherExtensions) this->Extensions.emplace_back(extension);
    }

    Abilities Capabilities() const override { return abilities_; }
    std::string GetFileName() const override { return facts_.fileName; }
    // The program file carries no icon resource here, so there is none to show.
    const DecodedIcon& GetIcon() const override {
        static const DecodedIcon none;
        return none;
    }
    std::string GetAuthor() const override { return kBuiltInAuthor; }
    std::string GetExtension() const override { return facts_.extension; }
    std::string GetDescription() const override { return facts_.description; }
    bool HasOptions() const override { return facts_.hasOptions; }
    void AboutForm() const override {
        if (this->UserInterface() != nullptr) this->UserInterface()->ShowBuiltInAbout(facts_.aboutKind);
    }
    void OptionsForm() const override {}  // no built-in of these kinds has options

private:
    BuiltInFacts facts_;
    Abilities abilities_;
};

using BuiltInImporter = BuiltIn<Importer, ImportCapabilities>;
using BuiltInExporter = BuiltIn<Exporter, ExportCapabilities>;

}  // namespace tavrin
