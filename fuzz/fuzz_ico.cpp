// ICO/CUR streams and the pages inside them: reading, page headers,
// decoding every page, choosing pages and writing the icon back.

#include "model/IcoFile.h"
#include "model/Icon.h"
#include "platform/IconImageDecoder.h"

#include "QuietQt.h"

#include <span>

using namespace tavrin;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SilenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> input(data, size);
    Icon icon;
    try {
        ReadIcoStream(input, icon);
    } catch (const Error&) {
        // The pages before the damage are kept and worked on below.
    }
    for (int i = 0; i < icon.PageCount(); ++i) DecodeIconImage(icon.Page(static_cast<uint16_t>(i)));
    icon.NearestPage(32, 32);
    icon.HasSize(256, 256);
    const Bytes written = IcoStream(icon);
    Icon again;
    try {
        ReadIcoStream(written, again);
    } catch (const Error&) {
    }
    // The input on its own as a single page, as module resources deliver them.
    DecodeIconImage(input);
    return 0;
}
