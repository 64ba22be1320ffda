#include "LibraryWarnings.h"

#include <QLoggingCategory>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace tavrin {

namespace {

Q_LOGGING_CATEGORY(libraryWarnings, "tavrin.library")

// What the installed handler does; set once, before any thread reads pictures.
std::string gProgram;
bool gShow = false;

void WriteLine(const std::string& line) {
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void HandleMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (!gShow && type != QtFatalMsg) return;
    WriteLine(gProgram + (type == QtFatalMsg ? ": error: " : ": warning: ") + WarningText(message) + "\n");
}

}  // namespace

void ReportLibraryWarning(const char* library, const std::string& text) {
    qCWarning(libraryWarnings, "%s: %s", library, text.c_str());
}

void RouteLibraryWarnings(const std::string& program, bool show) {
    gProgram = program;
    gShow = show;
    qInstallMessageHandler(HandleMessage);
}

bool VerboseFromEnvironment() {
    const char* verbose = std::getenv("TAVRIN_VERBOSE");
    return verbose != nullptr && *verbose != '\0' && std::strcmp(verbose, "0") != 0;
}

std::string WarningText(const QString& message) {
    QString text = message.simplified();
    for (const QString& libpng : {QStringLiteral("libpng warning: "), QStringLiteral("libpng error: ")})
        if (text.startsWith(libpng)) text = "libpng: " + text.mid(libpng.size());
    return text.toStdString();
}

}  // namespace tavrin
