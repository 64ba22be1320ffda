#pragma once
// What every importer and exporter tells about itself: the plug-in file it
// comes from, its maker, extensions and description, and the about and
// options windows it may show. Built-ins answer from fixed facts
// (BuiltIn.h); a plug-in's items from the records of their library
// (PluginLibrary.h).

#include "platform/DecodedIcon.h"

#include <string>
#include <vector>

namespace tavrin {

class PluginUserInterface;

class RegistryItem {
public:
    virtual ~RegistryItem() = default;
    RegistryItem(const RegistryItem&) = delete;
    RegistryItem& operator=(const RegistryItem&) = delete;

    std::vector<std::string> Extensions;  // further extensions, without dot; fixed once registered

    virtual std::string GetFileName() const = 0;
    virtual const DecodedIcon& GetIcon() const = 0;
    virtual std::string GetAuthor() const = 0;
    virtual std::string GetExtension() const = 0;
    virtual std::string GetDescription() const = 0;
    virtual bool HasOptions() const = 0;
    virtual void AboutForm() const = 0;
    virtual void OptionsForm() const = 0;

    // The windows this item may show; null in a program without windows.
    PluginUserInterface* UserInterface() const { return userInterface_; }
    void SetUserInterface(PluginUserInterface* userInterface) { userInterface_ = userInterface; }

protected:
    RegistryItem() = default;

private:
    PluginUserInterface* userInterface_ = nullptr;
};

}  // namespace tavrin
