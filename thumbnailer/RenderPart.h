#pragma once
// The C interface of the thumbnailer's render part,
// libtavrin-thumbnailer-render.so: reading any file the program takes
// (FirstIcon) and decoding, scaling and encoding its page (RenderThumbnail),
// with Qt Gui. The program opens it only for a thumbnail it cannot take
// straight from the file (DirectThumbnail), so that passing a PNG page on
// loads no Qt at all.

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TAVRIN_RENDER_PART_LIBRARY "libtavrin-thumbnailer-render.so"
#define TAVRIN_RENDER_PART_ENTRY "tavrin_thumbnail_render"

// Receives the thumbnail's PNG bytes, valid only during the call.
typedef void (*TavrinThumbnailPng)(void* context, const uint8_t* bytes, size_t size);

// The thumbnail of file no larger than size x size, handed to png once.
// Returns 1, or 0 with the reason, cut to errorSize, in error.
typedef int (*TavrinRenderThumbnail)(const char* file, int size, TavrinThumbnailPng png, void* context, char* error,
                                     size_t errorSize);

#ifdef __cplusplus
}
#endif
