#pragma once
// Warnings of the libraries the program reads and writes pictures through:
// Qt's own, and libpng's and ImageMagick's as KxGraph reports them. None is
// ever printed raw. They all travel through Qt's message log, where one
// handler, installed by each program at its start, shows them in the
// program's words or drops them.

#include <QString>

#include <string>

namespace tavrin {

// Reports a warning of library ("libpng", "ImageMagick") through Qt's
// message log. Safe from any thread; KxGraph calls it from its own copy of
// this layer, which reaches the same handler.
void ReportLibraryWarning(const char* library, const std::string& text);

// Installs the one handler of Qt's messages for this process: with show,
// each message becomes one line "<program>: warning: <text>" on standard
// error; without, it is dropped. A fatal message is always shown (as
// "<program>: error: <text>"), as Qt ends the program after it.
void RouteLibraryWarnings(const std::string& program, bool show);

// True when the environment asks a program without options for warnings
// (TAVRIN_VERBOSE set and not "0").
bool VerboseFromEnvironment();

// The text a message shows after "warning: ", on one line: libpng's words
// as Qt's image readers pass them on ("libpng warning: X", "libpng error:
// X") become "libpng: X"; Qt's other messages stay as they are, and ours
// (ReportLibraryWarning) name their library already.
std::string WarningText(const QString& message);

}  // namespace tavrin
