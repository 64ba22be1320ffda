#include "PluginKind.h"

namespace tavrin {

std::string PluginKindCaption(int kind) {
    switch (kind) {
        case pkApps: return "Application && Library";
        case pkIcl: return "Windows Icon Library";
        case pkIcon: return "Icon";
        case pkGraphics: return "Graphics";
        case pkScreenCapture: return "Screen Capture";
        default: return "";
    }
}

}  // namespace tavrin
