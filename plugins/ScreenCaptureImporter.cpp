#include "ScreenCaptureImporter.h"

#include "FormatRegistry.h"

namespace tavrin {

namespace {

constexpr BuiltInFacts kScnCapFacts = {
    .fileName = "",
    .extension = "",
    .description = "Screen Capture",
    .canImportBitmap = true,
    .aboutKind = pkScreenCapture};

}  // namespace

ScreenCaptureImporter::ScreenCaptureImporter() : BuiltInImporter(kScnCapFacts, {}) {}

bool ScreenCaptureImporter::ImportIconList(IconList&, const std::string&, int&) { return true; }

bool ScreenCaptureImporter::ImportBitmap(const std::string&, uint16_t&, Bitmap* bitmap) {
    // Asking for a number of images (no bitmap) makes no sense for the
    // screen; without a window system there is no dialog to show.
    if (bitmap == nullptr) {
        LastError = msg::kCaptureNeedsBitmap;
        return false;
    }
    if (UserInterface() == nullptr) {
        LastError = msg::kCannotCaptureHere;
        return false;
    }
    if (!UserInterface()->CaptureScreen(*bitmap)) {
        LastError = kUserCanceled;
        return false;
    }
    return true;
}

void RegisterScreenCapture(FormatRegistry& registry) { registry.AddImporter(std::make_unique<ScreenCaptureImporter>()); }

}  // namespace tavrin
