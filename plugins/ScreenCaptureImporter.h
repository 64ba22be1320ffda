#pragma once
// ScreenCaptureImporter: the built-in importer whose source is the screen. It
// reads no file: ImportBitmap runs the capture dialog and delivers what the
// user captured as one bitmap.

#include "BuiltIn.h"

#include <cstdint>
#include <string>

namespace tavrin {

class FormatRegistry;

inline constexpr const char* kUserCanceled = "User canceled.";

class ScreenCaptureImporter : public BuiltInImporter {
public:
    ScreenCaptureImporter();

    std::string GetFileName() override { return ""; }
    bool ImportIconList(IconList& list, const std::string& fileName, int& count) override;
    // fileName and page are not used. True with the capture in bitmap;
    // False with "User canceled." when the dialog closes without capturing.
    bool ImportBitmap(const std::string& fileName, uint16_t& page, Bitmap* bitmap) override;
};

// The registration step of the screen-capture group.
void RegisterScreenCapture(FormatRegistry& registry);

// The capture dialog lives in the widgets layer, which installs it here.
// The runner shows it modally; true when the user captured (the result in
// bitmap), false when the dialog was closed without capturing.
using ScreenCaptureRunner = bool (*)(Bitmap& bitmap);
void SetScreenCaptureRunner(ScreenCaptureRunner runner);

}  // namespace tavrin
