/*
 * Routes every Qt log message, including reports made through the two logging categories here,
 * into one handler that formats or drops them. RouteLibraryWarnings must run first: it sets
 * gProgram and gShow, then installs HandleMessage. The thread-local tSubject, managed by
 * WarningSubject, prefixes skipped-page and skipped-icon reports with the file being read.
 */
#include "LibraryWarnings.h"

#include <QLoggingCategory>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

namespace tavrin {

namespace {

Q_LOGGING_CATEGORY(libraryWarnings, "tavrin.library")
Q_LOGGING_CATEGORY(skippedPages, "tavrin.pages")

thread_local std::string tSubject;

// What the installed handler does; set once, before any thread reads pictures.
std::string gProgram;
bool gShow = false;

void WriteLine(const std::string& line) {
    // The static mutex keeps lines from different threads whole on standard error.
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void HandleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const bool alwaysShown =
        type == QtFatalMsg || (context.category != nullptr && std::strcmp(context.category, "tavrin.pages") == 0);
    if (!gShow && !alwaysShown) return;
    WriteLine(gProgram + (type == QtFatalMsg ? ": error: " : ": warning: ") + WarningText(message) + "\n");
}

}  // namespace

void ReportLibraryWarning(const char* library, const std::string& text) {
    qCWarning(libraryWarnings, "%s: %s", library, text.c_str());
}

void ReportSkippedPage(int pageNumber, const std::string& reason) {
    const std::string subject = tSubject.empty() ? std::string() : tSubject + ": ";
    qCWarning(skippedPages, "%spage %d skipped: %s", subject.c_str(), pageNumber, reason.c_str());
}

void ReportSkippedIcon(const std::string& group, const std::string& reason) {
    const std::string subject = tSubject.empty() ? std::string() : tSubject + ": ";
    qCWarning(skippedPages, "%s%s skipped: %s", subject.c_str(), group.c_str(), reason.c_str());
}

// The previous subject is saved here and restored by the destructor, so nested subjects on one
// thread unwind in order.
WarningSubject::WarningSubject(std::string file) : previous_(std::exchange(tSubject, std::move(file))) {}

WarningSubject::~WarningSubject() { tSubject = std::move(previous_); }

void RouteLibraryWarnings(const std::string& program, bool show) {
    gProgram = program;
    gShow = show;
    qInstallMessageHandler(HandleMessage);
}

bool VerboseFromEnvironment() {
    const char* verbose = std::getenv("TAVRIN_VERBOSE");
    // Any non-empty value other than exactly "0" turns warnings on, so "00" or "no" also count.
    return verbose != nullptr && *verbose != '\0' && std::strcmp(verbose, "0") != 0;
}

std::string WarningText(const QString& message) {
    QString text = message.simplified();
    for (const QString& libpng : {QStringLiteral("libpng warning: "), QStringLiteral("libpng error: ")})
        if (text.startsWith(libpng)) text = "libpng: " + text.mid(libpng.size());
    return text.toStdString();
}

}  // namespace tavrin
