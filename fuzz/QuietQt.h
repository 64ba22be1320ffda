#pragma once
// Qt's image readers report broken input on stderr ("libpng error: ...");
// under a fuzzer that is millions of lines of noise.

#include <QtGlobal>

inline void SilenceQtMessages() {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}
