#pragma once
// What the importers and exporters may ask of a program with windows: the
// about box of the built-ins, the screen-capture dialog and the options
// dialogs of the image exporters. The registry hands one to every item it
// holds; a program without windows (the command-line tool, the
// thumbnailer) gives none, and then nothing is shown.

#include "PluginKind.h"

namespace tavrin {

class Bitmap;

class PluginUserInterface {
public:
    virtual ~PluginUserInterface() = default;

    // The about box of the built-ins of one kind.
    virtual void ShowBuiltInAbout(PluginKind kind) = 0;
    // Runs the capture dialog; true with the capture in bitmap, false when
    // the dialog was closed without capturing.
    virtual bool CaptureScreen(Bitmap& bitmap) = 0;
    // The options dialogs of the JPEG, PBM/PGM/PPM and TIFF exporters, shown
    // with value; true with the new value when the user accepted it.
    virtual bool EditJpegOptions(int& quality) = 0;
    virtual bool EditPnmOptions(int& storedType) = 0;
    virtual bool EditTiffOptions(int& compression) = 0;
};

}  // namespace tavrin
