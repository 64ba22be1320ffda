// Animated cursors (.ani) read as cursors: the RIFF walk, the frames and
// their play, the outline a listing shows, the pixels a cursor theme gets,
// and the file written back and read again.

#include "formats/IconOutline.h"
#include "imaging/CursorFrames.h"
#include "model/AniFile.h"
#include "model/CursorAnimation.h"
#include "model/IconList.h"

#include "QuietQt.h"

#include <memory>
#include <span>

using namespace tavrin;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SilenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto icon = std::make_unique<Icon>();
    try {
        ReadAniStream(std::span<const uint8_t>(data, size), *icon);
    } catch (const Error&) {
        return 0;
    }
    for (const AnimationStep& step : PlaySteps(*icon)) icon->Frame(static_cast<int>(step.frame));
    try {
        CursorFrames(*icon, 32);
    } catch (const Error&) {
        // A page the decoder refuses is an answer.
    }
    const Bytes written = AniStream(*icon);
    Icon again;
    ReadAniStream(written, again);
    // The frames and their play are written back as they were read.
    if (again.FrameCount() != icon->FrameCount() || PlaySteps(again) != PlaySteps(*icon)) __builtin_trap();
    IconList list;
    list.Add(std::move(icon));
    OutlineOf(list);
    return 0;
}
