#pragma once
// The about box of the built-in importers and exporters, shown through the
// widgets layer when there is one.

#include <string>

namespace tavrin {

// Kinds of built-in plug-in that the shared about box names.
enum PluginKind { pkApps = 0, pkIcl = 1, pkIcon = 2, pkGraphics = 3, pkScreenCapture = 4 };

// The caption of the plug-in kind as the form stores it ("&&" stands for one
// visible ampersand); empty for an unknown kind.
std::string PluginKindCaption(int kind);

// Shows the about box of the built-ins. The dialog lives in the widgets
// layer, which installs itself with SetPluginAboutPresenter; without one
// (the command-line tool) there is no window to show and nothing happens.
void ShowPluginAbout(int kind);
using PluginAboutPresenter = void (*)(int kind);
void SetPluginAboutPresenter(PluginAboutPresenter presenter);

}  // namespace tavrin
