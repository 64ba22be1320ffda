#pragma once
// ScreenCaptureImporter: the built-in importer whose source is the screen. It
// reads no file: ReadPage runs the capture dialog of the user interface
// and delivers what the user captured as one bitmap.

#include "BuiltIn.h"
#include "platform/Error.h"
#include "platform/Messages.h"

#include <string>

namespace tavrin {

class FormatRegistry;

inline constexpr const char* kUserCanceled = msg::kUserCanceled;

// The capture dialog closed without capturing: "User canceled.", which a
// command takes as no failure.
class CaptureCanceled : public Error {
public:
    CaptureCanceled() : Error(kUserCanceled) {}
};

class ScreenCaptureImporter : public BuiltInImporter {
public:
    ScreenCaptureImporter();

    std::string GetFileName() const override { return ""; }
    // The screen holds no icons.
    int ReadIcons(const std::string& path, IconList& list) const override;
    // Counting images makes no sense for the screen.
    int PageCount(const std::string& path, QSize largestPage) const override;
    // path, index and largestPage are not used. The capture; throws
    // CaptureCanceled when the dialog closes without capturing.
    Bitmap ReadPage(const std::string& path, int index, QSize largestPage) const override;
};

// The registration step of the screen-capture group.
void RegisterScreenCapture(FormatRegistry& registry);

}  // namespace tavrin
