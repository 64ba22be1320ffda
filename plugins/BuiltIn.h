#pragma once
// What the built-in importers and exporters have in common: fixed facts
// (plug-in file name, author, extension, description, capability flags,
// about-box kind) in place of a plug-in item, and the program's small icon.

#include "uPlugIn.h"

#include <initializer_list>

struct TBuiltInFacts {
    const char* fileName;
    const char* extension;
    const char* description;
    bool slot5;  // HasOptions
    bool slot6;  // CanImportIconList / CanExportIcon
    bool slot7;  // CanImportBitmap / CanExportIconList
    int aboutKind;
};

// The maker of the built-ins.
inline constexpr const char* kBuiltInAuthor = "Orvane";

// Base is TIconImport or TIconExport.
template <typename Base>
class TBuiltIn : public Base {
public:
    TBuiltIn(const TBuiltInFacts& facts, std::initializer_list<const char*> furtherExtensions)
        : Base(nullptr, 0), facts_(facts) {
        for (const char* extension : furtherExtensions) this->Extensions.emplace_back(extension);
    }

    TIcon Icon;  // the program file carries no icon resource here, so it stays empty

    std::string GetFileName() override { return facts_.fileName; }
    const TIcon& GetIcon() override { return Icon; }
    std::string GetAuthor() override { return kBuiltInAuthor; }
    std::string GetExtension() override { return facts_.extension; }
    std::string GetDescription() override { return facts_.description; }
    bool HasOptions() override { return facts_.slot5; }
    void AboutForm() override { ShowPlugInAbout(facts_.aboutKind); }
    void OptionsForm() override {}  // no built-in of these kinds has options

protected:
    const TBuiltInFacts& Facts() const { return facts_; }

private:
    TBuiltInFacts facts_;
};

class TBuiltInImport : public TBuiltIn<TIconImport> {
public:
    using TBuiltIn::TBuiltIn;

    bool CanImportIconList() override { return Facts().slot6; }
    bool CanImportBitmap() override { return Facts().slot7; }
    bool IsMultiImage() override { return false; }
    // Icon-list importers read no single images.
    bool ImportBitmap(const std::string&, uint16_t&, TBitmap*) override { return false; }
};

class TBuiltInExport : public TBuiltIn<TIconExport> {
public:
    explicit TBuiltInExport(const TBuiltInFacts& facts) : TBuiltIn(facts, {}) {}

    bool CanExportIcon() override { return Facts().slot6; }
    bool CanExportIconList() override { return Facts().slot7; }
};
