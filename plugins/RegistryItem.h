#pragma once
// What every importer and exporter shares. The base implementations forward
// each operation to one item of a plug-in library (PluginLibrary); built-in
// importers and exporters override them and have no plug-in.

#include "plugins/sdk/tavrin_plugin.h"
#include "platform/DecodedIcon.h"

#include <string>
#include <vector>

namespace tavrin {

class PluginLibrary;
class PluginUserInterface;

// The plug-in item behind an importer or exporter (none for built-ins), its
// last message, further extensions, and the operations that describe it.
class RegistryItem {
public:
    virtual ~RegistryItem() = default;
    RegistryItem(const RegistryItem&) = delete;
    RegistryItem& operator=(const RegistryItem&) = delete;

    PluginLibrary* Plugin;  // not owned; null for built-ins
    int ItemIndex;
    std::string LastError;
    std::vector<std::string> Extensions;  // further extensions, without dot

    virtual std::string GetFileName();
    virtual const DecodedIcon& GetIcon();
    virtual std::string GetAuthor();
    virtual std::string GetExtension();
    virtual std::string GetDescription();
    virtual bool HasOptions();
    virtual void AboutForm();
    virtual void OptionsForm();

    // The windows this item may show; null in a program without windows.
    PluginUserInterface* UserInterface() const { return userInterface_; }
    void SetUserInterface(PluginUserInterface* userInterface) { userInterface_ = userInterface; }

protected:
    RegistryItem(PluginLibrary* plugIn, int itemIndex, int kind) : Plugin(plugIn), ItemIndex(itemIndex), kind_(kind) {}
    // The item record, or null without a plug-in.
    const TPlugInItem* Item() const;
    // One of the item's flag bytes 57..59 (index 0..2).
    bool Flag(int index) const;
    // False with a message when there is no plug-in to forward to.
    bool HasPlugin();

private:
    int kind_;  // TAVRIN_KIND_IMPORT or TAVRIN_KIND_EXPORT
    PluginUserInterface* userInterface_ = nullptr;
};

}  // namespace tavrin
