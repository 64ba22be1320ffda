#pragma once
// The C interface of the thumbnailer's picture part,
// libtavrin-thumbnailer-pictures.so: the image importers of the registry
// (and with them KxGraph and ImageMagick) in a library of their own, which
// the thumbnailer opens only when a file is a picture. Icons, cursors and
// modules are read without it, so they never load ImageMagick.

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TAVRIN_PICTURE_PART_LIBRARY "libtavrin-thumbnailer-pictures.so"
#define TAVRIN_PICTURE_PART_ENTRY "tavrin_thumbnail_picture_icon"

// Receives one page of the icon, in order; the bytes are valid only during the call.
typedef void (*TavrinPictureIconPage)(void* context, const uint8_t* bytes, size_t size);

// The first icon the registry makes of the picture file (as it opens the
// file for the program), its pages handed to page one by one. Returns 1
// when the file was read (it may have given no icon, and then no page),
// 0 with the reason, cut to errorSize, in error.
typedef int (*TavrinPictureIcon)(const char* file, TavrinPictureIconPage page, void* context, char* error,
                                 size_t errorSize);

#ifdef __cplusplus
}
#endif
