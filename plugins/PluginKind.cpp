/*
 * Turns each built-in plug-in kind into its translated caption for the shared about box.
 */
#include "PluginKind.h"

#include "platform/Messages.h"

namespace tavrin {

std::string PluginKindCaption(PluginKind kind) {
    switch (kind) {
        case PluginKind::Apps:
            return msg::Translate("PluginKind", QT_TRANSLATE_NOOP("PluginKind", "Application && Library"));
        case PluginKind::Icl:
            return msg::Translate("PluginKind", QT_TRANSLATE_NOOP("PluginKind", "Windows Icon Library"));
        case PluginKind::Icon:
            return msg::Translate("PluginKind", QT_TRANSLATE_NOOP("PluginKind", "Icon"));
        case PluginKind::Graphics:
            return msg::Translate("PluginKind", QT_TRANSLATE_NOOP("PluginKind", "Graphics"));
        case PluginKind::ScreenCapture:
            return msg::Translate("PluginKind", QT_TRANSLATE_NOOP("PluginKind", "Screen Capture"));
    }
    // Reached only for a value outside the enumerators, such as a stored number 7 cast to
    // PluginKind; the caller then gets an empty caption.
    return "";
}

}  // namespace tavrin
