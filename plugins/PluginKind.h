#pragma once
// The kinds of built-in importer and exporter that the shared about box
// names.

#include <string>

namespace tavrin {

// Kinds of built-in plug-in that the shared about box names; the numbers are
// the ones the about form has always stored.
enum class PluginKind { Apps = 0, Icl = 1, Icon = 2, Graphics = 3, ScreenCapture = 4 };

// The caption of the plug-in kind as the form stores it ("&&" stands for one
// visible ampersand); empty for an unknown kind.
std::string PluginKindCaption(PluginKind kind);

}  // namespace tavrin
