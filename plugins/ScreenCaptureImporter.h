#pragma once
// ScreenCaptureImporter: the built-in importer whose source is the screen. It
// reads no file: ImportBitmap runs the capture dialog of the user interface
// and delivers what the user captured as one bitmap.

#include "BuiltIn.h"
#include "platform/Messages.h"

#include <cstdint>
#include <string>

namespace tavrin {

class FormatRegistry;

inline constexpr const char* kUserCanceled = msg::kUserCanceled;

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

}  // namespace tavrin
