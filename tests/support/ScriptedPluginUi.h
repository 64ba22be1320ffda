#pragma once
// A user interface for importers and exporters whose answers a test sets:
// no dialog opens, and every request is recorded.

#include "plugins/PluginUserInterface.h"
#include "platform/Bitmap.h"

#include <functional>
#include <vector>

namespace tavrin {

class ScriptedPluginUi : public PluginUserInterface {
public:
    // Unset answers cancel.
    std::function<bool(Bitmap&)> capture;
    std::function<bool(int&)> editOption;
    std::vector<PluginKind> aboutKinds;  // every about box asked for
    int optionEdits = 0;

    void ShowBuiltInAbout(PluginKind kind) override { aboutKinds.push_back(kind); }
    bool CaptureScreen(Bitmap& bitmap) override { return capture && capture(bitmap); }
    bool EditJpegOptions(int& quality) override { return Edit(quality); }
    bool EditPnmOptions(int& storedType) override { return Edit(storedType); }
    bool EditTiffOptions(int& compression) override { return Edit(compression); }

private:
    bool Edit(int& value) {
        ++optionEdits;
        return editOption && editOption(value);
    }
};

}  // namespace tavrin
