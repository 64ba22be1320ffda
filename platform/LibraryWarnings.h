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

// Reports that a reader left page pageNumber (from 1) out of an icon it
// otherwise read, and why: a page is never dropped in silence. Unlike the
// libraries' warnings these are always shown, named after the file of the
// WarningSubject alive on this thread.
void ReportSkippedPage(int pageNumber, const std::string& reason);

// Reports that a reader left a whole icon out of a file it otherwise read:
// group names it ("icon group 7"), reason says why. Shown as skipped pages are.
void ReportSkippedIcon(const std::string& group, const std::string& reason);

// While alive, warnings reported on this thread name file as their subject.
class WarningSubject {
public:
    explicit WarningSubject(std::string file);
    ~WarningSubject();
    WarningSubject(const WarningSubject&) = delete;
    WarningSubject& operator=(const WarningSubject&) = delete;

private:
    std::string previous_;
};

// Installs the one handler of Qt's messages for this process: with show,
// each message becomes one line "<program>: warning: <text>" on standard
// error; without, it is dropped (but for skipped pages). A fatal message is always shown (as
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
