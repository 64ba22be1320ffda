#pragma once
// The user interface of the plug-in layer in a program with windows: each
// request opens the matching dialog modally.

#include "plugins/PluginUserInterface.h"

namespace tavrin {

class PluginDialogs : public PluginUserInterface {
public:
    void ShowBuiltInAbout(PluginKind kind) override;
    bool CaptureScreen(Bitmap& bitmap) override;
    bool EditJpegOptions(int& quality) override;
    bool EditPnmOptions(int& storedType) override;
    bool EditTiffOptions(int& compression) override;
};

}  // namespace tavrin
