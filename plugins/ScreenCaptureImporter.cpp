#include "ScreenCaptureImporter.h"

#include "FormatRegistry.h"
#include "platform/Bitmap.h"

namespace tavrin {

namespace {

constexpr BuiltInFacts kScnCapFacts = {.fileName = "",
                                       .extension = "",
                                       .description = QT_TRANSLATE_NOOP("FileFilter", "Screen Capture"),
                                       .aboutKind = PluginKind::ScreenCapture};

}  // namespace

// The dialog runs on the thread of the windows: no concurrent calls.
ScreenCaptureImporter::ScreenCaptureImporter() : BuiltInImporter(kScnCapFacts, {.pictures = true, .screen = true}) {}

int ScreenCaptureImporter::ReadIcons(const std::string&, IconList&) const { return 0; }

int ScreenCaptureImporter::PageCount(const std::string&, QSize) const { throw Error(msg::kCaptureNeedsBitmap); }

Bitmap ScreenCaptureImporter::ReadPage(const std::string&, int, QSize) const {
    // Without a window system there is no dialog to show.
    if (UserInterface() == nullptr) throw Error(msg::kCannotCaptureHere);
    Bitmap bitmap;
    if (!UserInterface()->CaptureScreen(bitmap)) throw CaptureCanceled();
    return bitmap;
}

void RegisterScreenCapture(FormatRegistry& registry) {
    registry.AddImporter(std::make_unique<ScreenCaptureImporter>());
}

}  // namespace tavrin
