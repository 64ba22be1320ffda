#pragma once
// The one QApplication of a benchmark that shows widgets: offscreen unless
// the caller picked a platform. Create it before any widget.

#include <QApplication>

namespace tavrin {

inline QApplication& OffscreenApp() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

}  // namespace tavrin
