#include "PluginKind.h"

namespace tavrin {

std::string PluginKindCaption(PluginKind kind) {
    switch (kind) {
        case PluginKind::Apps:
            return "Application && Library";
        case PluginKind::Icl:
            return "Windows Icon Library";
        case PluginKind::Icon:
            return "Icon";
        case PluginKind::Graphics:
            return "Graphics";
        case PluginKind::ScreenCapture:
            return "Screen Capture";
    }
    return "";
}

}  // namespace tavrin
