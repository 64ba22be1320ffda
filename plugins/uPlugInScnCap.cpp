#include "uPlugInScnCap.h"

#include "uIconIO.h"

namespace {

constexpr TBuiltInFacts kScnCapFacts = {"", "", "Screen Capture", false, false, true, pkScreenCapture};

TScreenCaptureRunner g_runner = nullptr;

}  // namespace

void SetScreenCaptureRunner(TScreenCaptureRunner runner) { g_runner = runner; }

TIconImport_ScnCap::TIconImport_ScnCap() : TBuiltInImport(kScnCapFacts, {}) {}

bool TIconImport_ScnCap::ImportIconList(TKxIconList&, const std::string&, int&) { return true; }

bool TIconImport_ScnCap::ImportBitmap(const std::string&, uint16_t&, TBitmap* bitmap) {
    // Asking for a number of images (no bitmap) makes no sense for the
    // screen; without a window system there is no dialog to show.
    if (bitmap == nullptr) {
        LastError = "The screen capture needs a bitmap to deliver into.";
        return false;
    }
    if (g_runner == nullptr) {
        LastError = "The screen cannot be captured here.";
        return false;
    }
    if (!g_runner(*bitmap)) {
        LastError = kUserCanceled;
        return false;
    }
    return true;
}

void RegisterScreenCapture(TIconIO& registry) { registry.AddImporter(std::make_unique<TIconImport_ScnCap>()); }
