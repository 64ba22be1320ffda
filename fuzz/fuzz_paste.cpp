// Pasting a picture: any bytes another program offers as "image/bmp" on the
// clipboard go through Dibwerk's clipboard export and become an icon, or a
// message, without reading past what was offered.

#include "QuietQt.h"
#include "app/ClipboardIcon.h"
#include "platform/Error.h"
#include "model/Icon.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <cstdint>
#include <memory>
#include <string>

using namespace tavrin;

namespace {

QGuiApplication& Application() {
    static int argc = 1;
    static char name[] = "fuzz_paste";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    SilenceQtMessages();
    static QGuiApplication app(argc, argv);
    return app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Application();
    if (size > 16u * 1024 * 1024) return 0;
    // The offer is a copy of exactly the input, so anything read beyond it
    // is a fault the sanitizers see.
    auto mime = std::make_unique<QMimeData>();
    mime->setData("image/bmp", QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    QGuiApplication::clipboard()->setMimeData(mime.release());
    Icon icon;
    try {
        IconFromClipboard(icon);
    } catch (const tavrin::Error&) {
        // A picture this program does not read: said and refused, as it should be.
    }
    return 0;
}
