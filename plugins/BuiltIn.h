#pragma once
// What the built-in importers and exporters have in common: fixed facts
// (plug-in file name, author, extension, description, capability flags,
// about-box kind) in place of a plug-in item, and the program's small icon.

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
    // An importer's abilities.
    bool canImportIconList = false;
    bool canImportBitmap = false;
    // An exporter's abilities.
    bool canExportIcon = false;
    bool canExportIconList = false;
    int aboutKind = 0;
};

// The maker of the built-ins.
inline constexpr const char* kBuiltInAuthor = "Orvane";

// Base is Importer or Exporter.
template <typename Base>
class BuiltIn : public Base {
public:
    BuiltIn(const BuiltInFacts& facts, std::initializer_list<const char*> furtherExtensions)
        : Base(nullptr, 0), facts_(facts) {
        for (const char* extension : furtherExtensions) this->Extensions.emplace_back(extension);
    }

    DecodedIcon FileIcon;  // the program file carries no icon resource here, so it stays empty

    std::string GetFileName() override { return facts_.fileName; }
    const DecodedIcon& GetIcon() override { return FileIcon; }
    std::string GetAuthor() override { return kBuiltInAuthor; }
    std::string GetExtension() override { return facts_.extension; }
    std::string GetDescription() override { return facts_.description; }
    bool HasOptions() override { return facts_.hasOptions; }
    void AboutForm() override {
        if (this->UserInterface() != nullptr) this->UserInterface()->ShowBuiltInAbout(facts_.aboutKind);
    }
    void OptionsForm() override {}  // no built-in of these kinds has options

protected:
    const BuiltInFacts& Facts() const { return facts_; }

private:
    BuiltInFacts facts_;
};

class BuiltInImporter : public BuiltIn<Importer> {
public:
    using BuiltIn::BuiltIn;

    bool CanImportIconList() override { return Facts().canImportIconList; }
    bool CanImportBitmap() override { return Facts().canImportBitmap; }
    bool IsMultiImage() override { return false; }
    // Icon-list importers read no single images.
    bool ImportBitmap(const std::string&, uint16_t&, Bitmap*) override { return false; }
};

class BuiltInExporter : public BuiltIn<Exporter> {
public:
    explicit BuiltInExporter(const BuiltInFacts& facts) : BuiltIn(facts, {}) {}

    bool CanExportIcon() override { return Facts().canExportIcon; }
    bool CanExportIconList() override { return Facts().canExportIconList; }
};

}  // namespace tavrin
