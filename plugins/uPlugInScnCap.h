#pragma once
// TIconImport_ScnCap: the built-in importer whose source is the screen. It
// reads no file: ImportBitmap runs the capture dialog and delivers what the
// user captured as one bitmap.

#include "BuiltIn.h"

#include <cstdint>
#include <string>

class TIconIO;

inline constexpr const char* kUserCanceled = "User canceled.";

class TIconImport_ScnCap : public TBuiltInImport {
public:
    TIconImport_ScnCap();

    std::string GetFileName() override { return ""; }
    bool ImportIconList(TKxIconList& list, const std::string& fileName, int& count) override;
    // fileName and page are not used. True with the capture in bitmap;
    // False with "User canceled." when the dialog closes without capturing.
    bool ImportBitmap(const std::string& fileName, uint16_t& page, TBitmap* bitmap) override;
};

// The registration step of the screen-capture group.
void RegisterScreenCapture(TIconIO& registry);

// The capture dialog lives in the widgets layer, which installs it here.
// The runner shows it modally; true when the user captured (the result in
// bitmap), false when the dialog was closed without capturing.
using TScreenCaptureRunner = bool (*)(TBitmap& bitmap);
void SetScreenCaptureRunner(TScreenCaptureRunner runner);
