#pragma once
// The kinds of built-in importer and exporter that the shared about box
// names.

#include <string>

namespace tavrin {

// Kinds of built-in plug-in that the shared about box names.
enum PluginKind { pkApps = 0, pkIcl = 1, pkIcon = 2, pkGraphics = 3, pkScreenCapture = 4 };

// The caption of the plug-in kind as the form stores it ("&&" stands for one
// visible ampersand); empty for an unknown kind.
std::string PluginKindCaption(int kind);

}  // namespace tavrin
