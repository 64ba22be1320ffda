// SVG pictures: our size and gzip checks, librsvg's reading, the size the
// picture declares and its drawing at 16 pixels.

#include "imaging/SvgDocument.h"
#include "platform/ErrorAdapter.h"

#include "QuietQt.h"

#include <string>

using namespace tavrin;

// libxml2 itself leaks the value of an entity that refers to itself; that
// is not ours to fix, nor fontconfig's configuration, kept for the life of
// the process once text is drawn (scripts/lsan.supp says the same for the tests).
extern "C" const char* __lsan_default_suppressions() { return "leak:xmlParseEntityValue\nleak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SilenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string failure;
    CaptureFailure(failure, [&] {
        const SvgDocument svg = SvgDocument::FromBytes(std::span(data, size));
        const int side = svg.OwnSide();
        if (side < 1 || side > kMaxSvgRenderSide) __builtin_trap();
        const Bitmap drawn = svg.Render(16);
        if (drawn.Width() != 16 || drawn.Height() != 16) __builtin_trap();
    });
    return 0;
}
