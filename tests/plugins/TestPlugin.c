/* A small plug-in library for the tests, written in C against the SDK
 * header. Compile definitions pick its behaviour:
 *   TP_VERSION        the version it announces (default 4)
 *   TP_NO_INFO        leave out KxIcon_GetPlugInProc
 *   TP_NO_ITEMS       announce no items and export no item functions
 * Otherwise it announces three import items (TPA, TPB, ICO) and one export
 * item (TPX). */
#include "plugins/sdk/tavrin_plugin.h"

#include <stdio.h>
#include <string.h>

#ifndef TP_VERSION
#define TP_VERSION 4
#endif

#ifndef TP_NO_INFO
TAVRIN_PLUGIN_EXPORT void KxIcon_GetPlugInProc(TPlugInInfo* info) {
    tavrin_set_short_string(info->Author, sizeof info->Author, "Test Maker");
#ifdef TP_NO_ITEMS
    info->ImportCount = 0;
    info->ExportCount = 0;
#else
    info->ImportCount = 3;
    info->ExportCount = 1;
#endif
    info->Version = TP_VERSION;
}
#endif

#ifndef TP_NO_ITEMS
static const char* const import_extensions[] = {"TPA", "TPB", "ICO"};
static const char* const import_descriptions[] = {"Test list", "Test images", "Test icons"};
/* Bytes 57..59 of each import item. */
static const uint8_t import_flags[][3] = {{0, 7, 0}, {1, 0, 1}, {0, 1, 0}};

TAVRIN_PLUGIN_EXPORT void KxIcon_GetImportItemData(int32_t index, TPlugInItem* item) {
    tavrin_set_short_string(item->Extension, sizeof item->Extension, import_extensions[index]);
    tavrin_set_short_string(item->Description, sizeof item->Description, import_descriptions[index]);
    memcpy(item->Flags, import_flags[index], 3);
}

TAVRIN_PLUGIN_EXPORT void KxIcon_GetExportItemData(int32_t index, TPlugInItem* item) {
    (void)index;
    tavrin_set_short_string(item->Extension, sizeof item->Extension, "TPX");
    tavrin_set_short_string(item->Description, sizeof item->Description, "Test export");
    item->Flags[0] = 0;
    item->Flags[1] = 7;
    item->Flags[2] = 1;
}

/* A 1 x 1 monochrome page: header, two colours, one row of colour bits and
 * one of mask bits. Its one pixel holds "shade" so pages can be told apart. */
static void make_page(uint8_t page[56], uint8_t shade) {
    memset(page, 0, 56);
    page[0] = 40;
    page[4] = 1;     /* width */
    page[8] = 2;     /* doubled height */
    page[12] = 1;    /* planes */
    page[14] = 1;    /* bits per pixel */
    page[44] = 0xFF; /* second colour: white */
    page[45] = 0xFF;
    page[46] = 0xFF;
    page[48] = shade; /* colour bits */
}

static int add_icon(tavrin_icon_list* list, const char* name, int pages) {
    const int32_t index = list->api->add_icon(list);
    uint8_t page[56];
    int p;
    list->api->set_name(list, index, name);
    for (p = 0; p < pages; ++p) {
        make_page(page, (uint8_t)(0x80 >> p));
        list->api->add_page(list, index, page, sizeof page);
    }
    return index;
}

/* Files whose name contains "fail" fail after putting one icon into the
 * scratch list; others yield the icons "first" (1 page), "second" (2 pages). */
TAVRIN_PLUGIN_EXPORT int32_t KxIcon_ImportIconList(const char* config_file, int32_t index, tavrin_icon_list* list,
                                                   const char* file_name, int32_t* reserved, char* error_text) {
    (void)config_file;
    (void)reserved;
    if (strstr(file_name, "fail") != NULL) {
        add_icon(list, "half", 1);
        snprintf(error_text, TAVRIN_ERROR_TEXT_SIZE, "Item %d cannot read %s", (int)index, file_name);
        return 0x100; /* only the lowest byte counts: false */
    }
    add_icon(list, "first", 1);
    add_icon(list, "second", 2);
    return 1;
}

/* Two images: image p is (p + 1) x 1 pixels of opaque red. */
TAVRIN_PLUGIN_EXPORT int32_t KxIcon_ImportBitmap(const char* config_file, int32_t index, tavrin_bitmap* bitmap,
                                                 const char* file_name, uint16_t* page, char* error_text) {
    int32_t stride = 0;
    uint32_t* pixels;
    int32_t x;
    (void)config_file;
    (void)index;
    (void)file_name;
    if (bitmap == NULL) {
        *page = 2;
        return 1;
    }
    if (*page > 1 || !bitmap->api->set_size(bitmap, *page + 1, 1)) {
        snprintf(error_text, TAVRIN_ERROR_TEXT_SIZE, "No image %u", (unsigned)*page);
        return 0;
    }
    pixels = bitmap->api->pixels(bitmap, &stride);
    for (x = 0; x <= *page; ++x) pixels[x] = 0xFFFF0000u;
    return 1;
}

/* Writes one line per exported icon into base_name: the arguments it got,
 * then each icon's name and page count. */
TAVRIN_PLUGIN_EXPORT int32_t KxIcon_ExportIconList(const char* config_file, int32_t index, tavrin_icon_list* list,
                                                   int32_t count, const uint16_t* indices, int32_t single_size,
                                                   int32_t width, int32_t height, const char* folder,
                                                   const char* base_name, char* error_text, int32_t* exported) {
    FILE* out = fopen(base_name, "w");
    int32_t k;
    char name[256];
    if (out == NULL) {
        snprintf(error_text, TAVRIN_ERROR_TEXT_SIZE, "Cannot write %s", base_name);
        return 0;
    }
    fprintf(out, "config=%s item=%d single=%d size=%dx%d folder=%s\n", config_file, (int)index,
            (int)(single_size & 0xFF), (int)width, (int)height, folder);
    for (k = 0; k < count; ++k) {
        list->api->get_name(list, indices[k], name, sizeof name);
        fprintf(out, "%s %d\n", name, (int)list->api->page_count(list, indices[k]));
    }
    fclose(out);
    *exported = count;
    return 1;
}
#endif
