#pragma once
// Shared helpers of the plug-in tests: where the test plug-ins are, a fresh
// folder per test, and small icons.

#include "model/IconList.h"
#include "support/PageBuilder.h"

#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <string>

namespace tavrin {

inline std::string TestPlugin(const std::string& name) { return std::string(TEST_PLUGIN_DIR) + "/" + name + ".ipl"; }

// A fresh, empty folder that lives as long as the object.
class TempFolder {
public:
    std::string Path() const { return dir_.path().toStdString(); }
    std::string File(const std::string& name) const { return Path() + "/" + name; }

private:
    QTemporaryDir dir_;
};

inline std::unique_ptr<Icon> IconWithPages(const std::string& name, std::initializer_list<Bytes> pages) {
    auto icon = std::make_unique<Icon>();
    icon->SetName(name);
    for (const Bytes& page : pages) icon->AddImage(page);
    return icon;
}

}  // namespace tavrin
