/*
 * Calls the render part's C entry. KeepPng copies the PNG bytes into png while they are valid, a
 * zero return becomes Error with the part's message, and CaptureFailure turns that into false.
 */
#include "ThumbnailRenderer.h"

#include "platform/ErrorAdapter.h"

#include <array>

namespace tavrin {

namespace {

void KeepPng(void* context, const uint8_t* bytes, size_t size) {
    static_cast<Bytes*>(context)->assign(bytes, bytes + size);
}

}  // namespace

bool ThumbnailRenderer::Render(const std::string& file, int size, Bytes& png, std::string& error) {
    return CaptureFailure(error, [&] {
        const auto render = reinterpret_cast<TavrinRenderThumbnail>(part_.Entry());
        std::array<char, 256> message{};
        if (render(file.c_str(), size, KeepPng, &png, message.data(), message.size()) == 0) throw Error(message.data());
    });
}

}  // namespace tavrin
