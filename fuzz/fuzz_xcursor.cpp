// Xcursor files: the table of contents, image headers and pixels. What
// reads is written again and must read back the same.

#include "formats/XcursorFile.h"

#include "platform/Error.h"

using namespace tavrin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    XcursorData cursor;
    try {
        cursor = ReadXcursor({data, size});
    } catch (const Error&) {
        return 0;
    }
    if (ReadXcursor(XcursorBytes(cursor)) != cursor) __builtin_trap();
    return 0;
}
