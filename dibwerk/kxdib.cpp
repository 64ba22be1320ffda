// The four exports of libdibwerk.so: argument checks, the two-call size and
// fill pattern, and failures turned into error texts.

#include "kxdib.h"

#include "BmpReader.h"
#include "DibClipboard.h"
#include "DibConvert.h"

#include "platform/ErrorAdapter.h"

#include <cstring>

using namespace tavrin;
using namespace tavrin::dibwerk;

namespace tavrin::dibwerk {

namespace {

// Runs body, turning every failure into the text of the 256-byte buffer.
template <class Body>
bool Guarded(char* error, Body&& body) {
    return CaptureFailure(error, KX_DIB_ERROR_SIZE, msg::kDibOutOfMemory, body);
}

// The fill call is given a block of *size bytes; refuse a smaller one.
void RequireCapacity(uint32_t capacity, uint32_t needed) {
    if (capacity < needed) throw DibError(msg::kBufferTooSmall);
}

}  // namespace
}  // namespace tavrin::dibwerk

extern "C" {

int32_t Kx_ReadBitmapFromStream(const void* bmp, uint32_t* size, void* output, char* error) {
    const bool ok = Guarded(error, [&] {
        if (size == nullptr) throw DibError(msg::kNoSizeResult);
        const uint32_t capacity = *size;
        *size = 0;
        if (bmp == nullptr) throw DibError(msg::kNoBitmap);
        const auto* bytes = static_cast<const uint8_t*>(bmp);
        const BmpLayout layout = ReadBmpLayout(bytes);
        if (output != nullptr) {
            RequireCapacity(capacity, layout.dibSize);
            CopyPackedDib(bytes, layout, static_cast<uint8_t*>(output));
        }
        *size = layout.dibSize;
    });
    return ok ? 1 : 0;
}

int32_t Kx_DIBToIconImage(const void* dib, uint16_t width, uint16_t height, uint16_t bitCount, int32_t stretch,
                          uint32_t* size, void* output, char* error) {
    const bool ok = Guarded(error, [&] {
        if (size == nullptr) throw DibError(msg::kNoSizeResult);
        const uint32_t capacity = *size;
        *size = 0;
        if (dib == nullptr) throw DibError(msg::kNoBitmap);
        const SourceDib source = ReadSourceDib(static_cast<const uint8_t*>(dib));
        const IconTarget target{width, height, bitCount, stretch != 0};
        const uint32_t needed = IconImageSize(target);
        if (output != nullptr) {
            RequireCapacity(capacity, needed);
            const Bytes image = MakeIconImage(source, target);
            std::memcpy(output, image.data(), image.size());
        }
        *size = needed;
    });
    return ok ? 1 : 0;
}

bool Kx_DIBToClipboard(const void* iconImage, uint32_t length, uint16_t /*unused*/, char* error) {
    return Guarded(error, [&] { PutIconImageOnClipboard(static_cast<const uint8_t*>(iconImage), length); });
}

const void* Kx_DIBFromClipboard(char* error) {
    // Stays valid until the next call on this thread.
    thread_local Bytes held;
    bool found = false;
    if (!Guarded(error, [&] { found = TakeDibFromClipboard(held); })) return nullptr;
    return found ? held.data() : nullptr;
}

}  // extern "C"
