#pragma once
// Qt's image readers report broken input on stderr ("libpng error: ...");
// under a fuzzer that is millions of lines of noise.

#include <QtGlobal>

namespace tavrin {

inline void SilenceQtMessages() {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

}  // namespace tavrin
