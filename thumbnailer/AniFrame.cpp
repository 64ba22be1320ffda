/*
 * Hands back an animated cursor's first frame, or an empty span for other files, frameless ones or
 * a read error.
 */
#include "AniFrame.h"

#include "platform/AniChunks.h"

namespace tavrin {

std::span<const uint8_t> FirstAniFrame(std::span<const uint8_t> file) {
    if (!IsAniFile(file)) return {};
    try {
        const AniChunks chunks = ReadAniChunks(file);
        if (!chunks.frames.empty()) return chunks.frames.front();
    } catch (const ReadError&) {
    }
    return {};
}

}  // namespace tavrin
