/*
 * Dibwerk: device-independent bitmap (DIB) and icon-image helpers.
 *
 * libdibwerk.so exports four C functions. All multi-byte values in the data
 * they exchange are little-endian, laid out as in BMP and ICO files:
 *
 *   packed DIB  = BITMAPINFOHEADER (40 bytes), colour table (4-byte RGBQUAD
 *                 entries: blue, green, red, reserved), pixel rows bottom row
 *                 first, each padded to a multiple of 4 bytes.
 *   icon image  = a packed DIB whose biHeight is twice the image height and
 *                 whose pixel rows are followed by the AND mask: height rows
 *                 of ((width + 31) / 32) * 4 bytes, one bit per pixel.
 *
 * Colour count of a header: biClrUsed when not 0, else 2, 16 or 256 for 1, 4
 * or 8 bits per pixel, else 0. Colour-table size: 4 * colour count. Row size:
 * ((biPlanes * biWidth * biBitCount + 31) / 32) * 4; image size: row size *
 * biHeight.
 *
 * Two-call pattern. Kx_ReadBitmapFromStream and Kx_DIBToIconImage are called
 * twice: first with a null output pointer, which only stores the size the
 * output needs in *size; then with an output block of that size and *size
 * still holding it (on this call *size is read as the block's capacity, and a
 * smaller capacity fails without writing anything). Only the second call
 * writes the output. Every buffer belongs to the caller; the library keeps no
 * pointer after returning.
 *
 * Error texts. Every function takes a pointer to a caller-owned buffer of
 * KX_DIB_ERROR_SIZE (256) bytes, or null. A failing function writes a
 * zero-terminated English message of at most 255 characters there.
 *
 * Colour tables of converted icon images (Kx_DIBToIconImage):
 *   1 bit:  black (0,0,0), white (255,255,255).
 *   4 bits: the source's 16 entries when the source has 4 bits per pixel;
 *           otherwise the standard 16-colour VGA palette: black, maroon,
 *           green, olive, navy, purple, teal, silver (192), grey (128), red,
 *           lime, yellow, blue, fuchsia, aqua, white.
 *   8 bits: the source's 256 entries when the source has 8 bits per pixel;
 *           otherwise the halftone palette: the 16 colours above, then the
 *           6x6x6 colour cube (levels 0, 51, 102, 153, 204, 255; red slowest,
 *           blue fastest), then 24 greys from 8 to 238 in steps of 10.
 *   Other depths have no colour table. Pixels are mapped to the table entry
 *   of the nearest colour.
 *
 * Threads: the functions keep no state between calls, except the block
 * Kx_DIBFromClipboard returns. The clipboard functions must be called on the
 * thread of the process's QGuiApplication.
 */
#ifndef KXDIB_H
#define KXDIB_H

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define KXDIB_API __attribute__((visibility("default")))
#else
#define KXDIB_API
#endif

#define KX_DIB_ERROR_SIZE 256

/*
 * Turns a BMP file image in memory into a packed DIB.
 *
 * bmp: the file image, starting with its 14-byte file header ("BM", bfSize,
 * two reserved 0 fields, bfOffBits). The function is given no length: it
 * reads nothing beyond the bfSize bytes the header claims, and fails when the
 * headers, colour table or pixels do not lie within them.
 *
 * Both calls require a 40-byte info header (biSize 40): any other (OS/2's
 * 12, 16 or 64 bytes, Windows' 108 or 124) fails on either with "OS/2 style
 * BMPs Not Supported". Without output: reads only the file header and the 40-byte
 * info header and stores 40 + colour-table size + image size in *size. With
 * output: copies the info header, the colour table and the pixels (from
 * bfOffBits, or right after the colour table when bfOffBits is 0) into
 * output and stores their total size in *size.
 *
 * Uncompressed, bottom-up BMPs only. Returns 1 on success; 0 on failure with
 * *size 0 and a message, among them "Not a recognised BMP format file".
 */
KXDIB_API int32_t Kx_ReadBitmapFromStream(const void* bmp, uint32_t* size, void* output, char* error);

/*
 * Turns a packed DIB into an icon image of width x height at bitCount bits
 * per pixel (1, 4, 8, 16, 24 or 32).
 *
 * Pixels: a source of the target size is copied; otherwise with stretch set
 * the whole source is scaled onto the whole target (nearest neighbour), and
 * with stretch clear the target takes the source's top-left corner
 * (cropping; target pixels outside the source stay 0). The header of the
 * result has biSize 40, the target width, twice the target height, 1 plane,
 * the target depth, no compression, the source's biSizeImage unchanged and 0
 * in every other field. The mask is all 0 (every pixel opaque).
 *
 * Size: 40 + colour-table size + height * row size + height * mask row size.
 * The source must be uncompressed, bottom-up, one plane, at 1, 4, 8, 16
 * (5-5-5), 24 or 32 bits; its pixels start at biSize + colour-table size.
 * The fourth byte of 32-bit pixels is not carried; 32-bit results hold 0
 * there. Returns 1 on success; 0 on failure with *size 0 and a message.
 */
KXDIB_API int32_t Kx_DIBToIconImage(const void* dib, uint16_t width, uint16_t height, uint16_t bitCount,
                                    int32_t stretch, uint32_t* size, void* output, char* error);

/*
 * Puts an icon image of length bytes on the desktop clipboard as a DIB: its
 * biHeight is halved, so that it reads as the colour image with the mask
 * bytes trailing. The clipboard receives it as "image/bmp" (a BMP file image)
 * and as a picture other programs can paste. unused is ignored. Needs a
 * QGuiApplication in the process; returns false with a message otherwise.
 */
KXDIB_API bool Kx_DIBToClipboard(const void* iconImage, uint32_t length, uint16_t unused, char* error);

/*
 * The packed DIB on the desktop clipboard, or null when it holds no picture
 * (the error text is then left alone) or on failure (with a message). The
 * block belongs to the library and stays valid until the next call of this
 * function on the same thread; the caller must not free it. A BMP on the
 * clipboard is given as it is; any other picture as a 32-bit DIB. Either way
 * the block is complete: an uncompressed, bottom-up DIB of 1, 4, 8, 16, 24
 * or 32 bits whose biSize + colour-table size + image size bytes all lie
 * within it, so its header may be trusted for its length. A BMP that is not
 * such a DIB is passed over for the clipboard's picture, or fails.
 */
KXDIB_API const void* Kx_DIBFromClipboard(char* error);

#ifdef __cplusplus
}
#endif

#endif /* KXDIB_H */
