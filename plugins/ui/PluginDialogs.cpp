/*
 * Forwards each plug-in user-interface request to the free function that builds and runs the
 * matching modal dialog, and returns that function's result unchanged.
 */
#include "PluginDialogs.h"

#include "BuiltInAboutDialog.h"
#include "SaveOptionsDialog.h"
#include "ScreenCaptureDialog.h"

namespace tavrin {

void PluginDialogs::ShowBuiltInAbout(PluginKind kind) { ShowPluginAboutDialog(kind); }
bool PluginDialogs::CaptureScreen(Bitmap& bitmap) { return RunScreenCaptureDialog(bitmap); }
bool PluginDialogs::EditJpegOptions(int& quality) { return tavrin::EditJpegOptions(quality); }
bool PluginDialogs::EditPnmOptions(int& storedType) { return tavrin::EditPnmOptions(storedType); }
bool PluginDialogs::EditTiffOptions(int& compression) { return tavrin::EditTiffOptions(compression); }

}  // namespace tavrin
