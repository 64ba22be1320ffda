/*
 * tavrin_plugin.h - the interface between Tavrin and its plug-in libraries.
 *
 * A plug-in library is an ELF shared object whose file name ends in ".ipl"
 * (in any letter case). Tavrin loads every such regular file it finds in its
 * plug-in folder at start-up (an installed Tavrin's
 * /usr/lib/<multiarch>/tavrin/plugins, `pkg-config --variable=pluginsdir
 * tavrin-plugin`; otherwise its own program folder), by absolute path, and
 * binds the functions below by name. All exports use the C calling convention; declare them with
 * TAVRIN_PLUGIN_EXPORT so they stay visible when the library is built with
 * -fvisibility=hidden.
 *
 * What a library must export:
 *   KxIcon_GetPlugInProc       always; fills a TPlugInInfo.
 *   KxIcon_GetImportItemData   when it announces import items.
 *   KxIcon_GetExportItemData   when it announces export items.
 * What it may export (looked up by name each time the host needs one):
 *   KxIcon_AboutForm, KxIcon_OptionsForm, KxIcon_ImportIconList,
 *   KxIcon_ImportBitmap, KxIcon_ExportIconList.
 *
 * Booleans are returned as a 32-bit integer of which the host reads only the
 * lowest byte: 0 is false, anything else true. Strings are NUL-terminated
 * 8-bit strings (file names as the file system spells them, normally UTF-8).
 * "error_text" is a host buffer of TAVRIN_ERROR_TEXT_SIZE bytes: on failure
 * write a NUL-terminated message of at most 255 characters into it.
 *
 * The host objects (an icon list, a bitmap) are opaque handles. Their first
 * member points to a table of functions; call only through that table. The
 * table starts with its version and its size in bytes: later versions only
 * append functions, so a library built against version N works with any host
 * whose table version is N or higher.
 *
 * This header is C (C99 or later) and may also be included from C++.
 */
#ifndef TAVRIN_PLUGIN_H
#define TAVRIN_PLUGIN_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TAVRIN_PLUGIN_EXPORT __attribute__((visibility("default")))

/* The oldest library version the host accepts is 4. */
#define TAVRIN_PLUGIN_VERSION 4u
#define TAVRIN_ERROR_TEXT_SIZE 256
/* KxIcon_ExportIconList receives a block of this many 16-bit indices. */
#define TAVRIN_INDEX_BLOCK_SIZE 16384

/* ---- Records the library fills (exact byte layout, no padding) ---- */

/* Short strings: one length byte, then that many characters, no NUL. */
typedef struct TPlugInInfo {
    uint8_t Author[24];    /* length 0..23 */
    uint32_t ExportCount;  /* number of export items */
    uint32_t ImportCount;  /* number of import items */
    uint32_t Version;      /* must be TAVRIN_PLUGIN_VERSION or higher */
} TPlugInInfo;             /* 36 bytes */

typedef struct TPlugInItem {
    uint8_t Extension[6];     /* length 0..5, without the dot, e.g. "RES" */
    uint8_t Description[51];  /* length 0..50, shown in file filters */
    uint8_t Flags[3];         /* bytes 57..59; meaning by kind, see below */
} TPlugInItem;                /* 60 bytes */

/* Indexes into TPlugInItem.Flags. */
enum {
    TAVRIN_IMPORT_HAS_OPTIONS = 0,
    TAVRIN_IMPORT_CAN_IMPORT_ICON_LIST = 1,
    TAVRIN_IMPORT_CAN_IMPORT_BITMAP = 2,
    TAVRIN_EXPORT_CAN_EXPORT_ICON = 0,
    TAVRIN_EXPORT_HAS_OPTIONS = 1,
    TAVRIN_EXPORT_CAN_EXPORT_ICON_LIST = 2
};

/* Kind argument of KxIcon_OptionsForm. */
enum { TAVRIN_KIND_IMPORT = 0, TAVRIN_KIND_EXPORT = 1 };

#if defined(__cplusplus)
static_assert(sizeof(TPlugInInfo) == 36, "TPlugInInfo is 36 bytes");
static_assert(sizeof(TPlugInItem) == 60, "TPlugInItem is 60 bytes");
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
_Static_assert(sizeof(TPlugInInfo) == 36, "TPlugInInfo is 36 bytes");
_Static_assert(sizeof(TPlugInItem) == 60, "TPlugInItem is 60 bytes");
#endif

/* Stores text as a short string in a field of field_size bytes, cut to fit.
 * (Plain assignments convert: the header is read by C and C++ compilers, and
 * a C cast is a warning to the latter.) */
static inline void tavrin_set_short_string(uint8_t* field, size_t field_size, const char* text) {
    size_t length = 0;
    while (text[length] != '\0' && length + 1 < field_size && length < 255) {
        const unsigned char byte = text[length];
        field[length + 1] = byte;
        ++length;
    }
    field[0] = length & 0xFF;
}

/* ---- Host objects ---- */

#define TAVRIN_HOST_API_VERSION 1u

typedef struct tavrin_icon_list tavrin_icon_list;
typedef struct tavrin_bitmap tavrin_bitmap;

/*
 * An icon list: icons addressed by position (0 .. count - 1), each with a
 * name and up to 51 image pages. A page is one raw icon image exactly as an
 * ICO file stores it (BITMAPINFOHEADER with doubled height, colour table,
 * colour bits, mask bits; or a PNG stream). Functions given a position out of
 * range do nothing and return 0 (or NULL).
 */
typedef struct tavrin_icon_list_api {
    uint32_t version; /* TAVRIN_HOST_API_VERSION of the host */
    uint32_t size;    /* sizeof the table the host provides */

    int32_t (*count)(const tavrin_icon_list* list);
    /* Appends an empty icon; returns its position, or -1. */
    int32_t (*add_icon)(tavrin_icon_list* list);
    int32_t (*page_count)(const tavrin_icon_list* list, int32_t icon);
    /* The bytes of one page, valid until the list changes; *size gets their number. */
    const uint8_t* (*page_bytes)(const tavrin_icon_list* list, int32_t icon, int32_t page, uint32_t* size);
    /* Appends a copy of one page; 1 when added, 0 when the image is refused
     * (width or height not positive, bit count 0) or the icon is full. */
    int32_t (*add_page)(tavrin_icon_list* list, int32_t icon, const uint8_t* data, uint32_t size);
    /* Copies the NUL-terminated name into buffer (cut to buffer_size - 1)
     * and returns the name's full length. */
    uint32_t (*get_name)(const tavrin_icon_list* list, int32_t icon, char* buffer, uint32_t buffer_size);
    /* Names are cut to 255 bytes. Returns 1 on success. */
    int32_t (*set_name)(tavrin_icon_list* list, int32_t icon, const char* name);
} tavrin_icon_list_api;

struct tavrin_icon_list {
    const tavrin_icon_list_api* api;
};

/* A bitmap of 32-bit pixels 0xAARRGGBB (non-premultiplied), rows top first. */
typedef struct tavrin_bitmap_api {
    uint32_t version;
    uint32_t size;

    int32_t (*width)(const tavrin_bitmap* bitmap);
    int32_t (*height)(const tavrin_bitmap* bitmap);
    /* New size, cleared to opaque white; 1 on success, 0 when refused. */
    int32_t (*set_size)(tavrin_bitmap* bitmap, int32_t width, int32_t height);
    /* The first pixel of the top row; *stride gets the bytes per row. */
    uint32_t* (*pixels)(tavrin_bitmap* bitmap, int32_t* stride);
} tavrin_bitmap_api;

struct tavrin_bitmap {
    const tavrin_bitmap_api* api;
};

/* ---- The exports, as function types ---- */

typedef void (*KxIcon_GetPlugInProc_t)(TPlugInInfo* info);
typedef void (*KxIcon_GetImportItemData_t)(int32_t index, TPlugInItem* item);
typedef void (*KxIcon_GetExportItemData_t)(int32_t index, TPlugInItem* item);
typedef void (*KxIcon_AboutForm_t)(void);
typedef void (*KxIcon_OptionsForm_t)(const char* config_file, int32_t kind, int32_t index);
/* Appends the icons of file_name to list (an empty scratch list). "reserved"
 * points to an integer the host neither sets nor reads. */
typedef int32_t (*KxIcon_ImportIconList_t)(const char* config_file, int32_t index, tavrin_icon_list* list,
                                           const char* file_name, int32_t* reserved, char* error_text);
/* With bitmap NULL: stores the number of images of file_name in *page.
 * Otherwise: reads image *page (from 0) into bitmap. */
typedef int32_t (*KxIcon_ImportBitmap_t)(const char* config_file, int32_t index, tavrin_bitmap* bitmap,
                                         const char* file_name, uint16_t* page, char* error_text);
/* Writes the icons indices[0 .. count - 1] of list. single_size: only the
 * low byte counts; when true, one width x height image per icon. folder: for
 * a file per icon; base_name: the name prefix of such files, or the full
 * name of a single output file. *exported gets the number written. */
typedef int32_t (*KxIcon_ExportIconList_t)(const char* config_file, int32_t index, tavrin_icon_list* list,
                                           int32_t count, const uint16_t* indices, int32_t single_size,
                                           int32_t width, int32_t height, const char* folder,
                                           const char* base_name, char* error_text, int32_t* exported);

#ifdef __cplusplus
}
#endif

#endif /* TAVRIN_PLUGIN_H */
