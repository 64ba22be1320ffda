/* KxGraph: image readers, writers and pixel-depth conversions behind a C API.
 *
 * One image travels in an INFOSTR record; further images of a multi-image
 * file (frames of an animation, pages of an icon) hang off it as a chain of
 * SUBIMGBLOCK records. Records are allocated and freed by the library.
 *
 * Pixel data: rows padded to 4 bytes; pp_line_addr[i] is the address of
 * row i counted from the top, whatever the row order. Indexed pixels
 * (1 to 8 bits) are packed from the least significant bit of each byte
 * upwards, so for 1 bit the leftmost pixel is bit 0 and for 4 bits the low
 * nibble; _1_to_cross and _4_to_cross turn such rows into device order
 * (leftmost pixel in the high bits) and back. Pixels of 9 bits and more take
 * 2, 3 or 4 bytes, little-endian, and are read through the colour masks.
 * Palette entries are 0x00RRGGBB (bytes blue, green, red, 0).
 *
 * Readers return 0 on success and fill the record; writers take a record
 * and a 16-byte option block. Both return one of the ER_* codes otherwise.
 * Warnings of libpng and ImageMagick are never printed: they go to Qt's
 * message log (category "tavrin.library"), whose handler the program sets.
 */
#ifndef KXGRAPH_H
#define KXGRAPH_H

#include <stdint.h>

#if defined(KXGRAPH_BUILD)
#define KXGRAPH_API __attribute__((visibility("default")))
#else
#define KXGRAPH_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Result codes of readers and writers. */
enum {
    ER_SUCCESS = 0,
    ER_USERBREAK = 1,  /* canceled by the user */
    ER_BADIMAGE = 2,   /* damaged or implausible image data */
    ER_NONIMAGE = 3,   /* not a file of this format */
    ER_MEMORYERR = 4,  /* out of resources */
    ER_FILERWERR = 5,  /* the file could not be read or written */
    ER_SYSERR = 6,     /* the system failed */
    ER_NOTSUPPORT = 7, /* the command is not supported */
    ER_NSIMGFOR = 8    /* the format is not supported (or blocked by policy) */
};

/* Largest width or height, and largest number of pixels, any reader
 * accepts; beyond them a file is a bad image (ER_BADIMAGE). */
#define KX_MAX_SIDE 16384
#define KX_MAX_PIXELS (128u * 1024u * 1024u)

typedef struct SUBIMGBLOCK SUBIMGBLOCK;

typedef struct INFOSTR {
    uint32_t imgtype;      /* kept value A: carried between load and save */
    uint32_t imgformat;    /* kept value B */
    uint32_t compression;  /* kept value C */
    uint32_t width;
    uint32_t height;
    uint32_t bitcount;
    uint32_t order;        /* 0: top row stored first; otherwise bottom row first */
    uint32_t r_mask;
    uint32_t g_mask;
    uint32_t b_mask;
    uint32_t a_mask;
    uint8_t** pp_line_addr;
    uint8_t* p_bit_data;
    uint32_t pal_count;
    uint32_t palette[256];
    uint32_t imgnumbers;   /* 1 + number of sub-image blocks */
    SUBIMGBLOCK* psubimg;
    uint16_t data_state;   /* 2: filled for saving */
    uint8_t reserved[12];
    uint32_t play_number;
    uint32_t* play_order;
    uint32_t time;         /* kept value D */
    int32_t colorkey;      /* transparent colour, -1 for none */
} INFOSTR;

struct SUBIMGBLOCK {
    uint32_t number;       /* counted from 1 */
    int32_t left;
    int32_t top;
    uint32_t width;
    uint32_t height;
    uint32_t bitcount;
    uint32_t order;
    uint32_t dowith;       /* frame values: carried, not interpreted */
    uint32_t userinput;
    uint32_t time;
    uint32_t r_mask;
    uint32_t g_mask;
    uint32_t b_mask;
    uint32_t a_mask;
    int32_t colorkey;
    uint8_t** pp_line_addr;
    uint8_t* p_bit_data;
    uint32_t pal_count;
    uint32_t palette[256];
    INFOSTR* parents;
    SUBIMGBLOCK* prev;
    SUBIMGBLOCK* next;
};

/* The writer's option block: para is the per-format option (JPEG quality
 * 0..100, PNM stored type 0 text / 1 binary, TIFF compression 0 none /
 * 1 JPEG), the rest stays 0. */
typedef struct SAVESTR {
    int32_t para;
    uint8_t reserved[12];
} SAVESTR;

typedef int (*IRWP_LOAD)(const char* filename, INFOSTR* info);
typedef int (*IRWP_SAVE)(const char* filename, INFOSTR* info, const SAVESTR* options);

/* A reader that may decode at a reduced scale, for a caller that needs no
 * more than min_width x min_height of the picture: it fills the record as
 * the format's plain reader does, but the image may be smaller by a factor
 * the codec decodes directly (cheaper than decoding every pixel), never
 * narrower than min_width nor lower than min_height. A picture with a side
 * already shorter than its minimum comes at its own size, and so does every
 * picture when either minimum is 0. Results as for the plain reader. */
typedef int (*IRWP_LOAD_REDUCED)(const char* filename, INFOSTR* info, uint32_t min_width, uint32_t min_height);

/* Records. isirw_free_INFOSTR releases the record, the pixel buffers and
 * tables it points to, its play-order table and its whole block chain; a
 * caller that set those pointers to its own memory clears them first. */
KXGRAPH_API INFOSTR* isirw_alloc_INFOSTR(void);
KXGRAPH_API void isirw_free_INFOSTR(INFOSTR* info);
KXGRAPH_API SUBIMGBLOCK* isirw_alloc_SUBIMGBLOCK(void);
KXGRAPH_API void isirw_free_SUBIMGBLOCK(SUBIMGBLOCK* block);

/* The message of the file failure behind the last ER_FILERWERR a reader or
 * writer returned on the calling thread, naming the file and the system's
 * reason ("Write file failed: <path> (No space left on device)"), or what a
 * reader found wrong with the file's content behind its other codes when
 * it says more than the code ("The BMP file is truncated: ..."); "" after
 * any other result. Valid until the thread's next call of a reader or writer. */
KXGRAPH_API const char* isirw_last_file_failure(void);

/* Readers and writers, by format. */
#define KX_READER(p) KXGRAPH_API int p##_load_image(const char* filename, INFOSTR* info);
#define KX_WRITER(p) KXGRAPH_API int p##_save_image(const char* filename, INFOSTR* info, const SAVESTR* options);
KX_READER(ani)
KX_READER(bmp) KX_WRITER(bmp)
KX_READER(bw)
KX_READER(cur)
KX_READER(emf)
KX_READER(gif)
KX_READER(ico)
KX_READER(jbig)
KX_READER(jpeg) KX_WRITER(jpeg)
KX_READER(pcd)
KX_READER(pct)
KX_READER(pcx) KX_WRITER(pcx)
KX_READER(pics) KX_WRITER(pics)
KX_READER(pix) KX_WRITER(pix)
KX_READER(pnm) KX_WRITER(pnm)
KX_READER(png) KX_WRITER(png)
KX_READER(psd)
KX_READER(ras) KX_WRITER(ras)
KX_READER(rla) KX_WRITER(rla)
KX_READER(rle) KX_WRITER(rle)
KX_READER(sgi) KX_WRITER(sgi)
KX_READER(tga) KX_WRITER(tga)
KX_READER(tiff) KX_WRITER(tiff)
KX_READER(wmf)
KX_READER(xbm) KX_WRITER(xbm)
KX_READER(xpm) KX_WRITER(xpm)
#undef KX_READER
#undef KX_WRITER

/* Readers at a reduced scale, for the formats whose codec has one. JPEG:
 * libjpeg's DCT scaling, to 1/2, 3/8, 1/4 or 1/8 of the size. */
KXGRAPH_API int jpeg_load_image_reduced(const char* filename, INFOSTR* info, uint32_t min_width, uint32_t min_height);

/* In place: reverse the pixel order inside each byte of a 1-bit record, or
 * swap the nibbles of a 4-bit record. Each is its own inverse. */
KXGRAPH_API void _1_to_cross(INFOSTR* info);
KXGRAPH_API void _4_to_cross(INFOSTR* info);

/* A new record holding the image at 4, 8, 16 (5-6-5), 24 or 32 bits per
 * pixel, or NULL when the record does not have a depth of the function's
 * range or is inconsistent. The old record is left to the caller. */
KXGRAPH_API INFOSTR* _23to4(INFOSTR* info);
KXGRAPH_API INFOSTR* _567to8(INFOSTR* info);
KXGRAPH_API INFOSTR* _9_10_11_12_13_14_15to16(INFOSTR* info);
KXGRAPH_API INFOSTR* _17_18_19_20_21_22_23to24(INFOSTR* info);
KXGRAPH_API INFOSTR* _25_26_27_28_29_30_31to32(INFOSTR* info);

/* In place: reverse the row order of the pixel data (and of every block),
 * so that a record stored top row first becomes bottom row first; the row
 * addresses keep pointing at the rows counted from the top. */
KXGRAPH_API void _v_conv(INFOSTR* info);

#ifdef __cplusplus
}
#endif

#endif
