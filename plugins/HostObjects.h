#pragma once
// The host objects a plug-in library works on: an icon list and a bitmap,
// each an opaque handle whose first member points to the function table of
// tavrin_plugin.h. The handles live only for the duration of one call.

#include "plugins/sdk/tavrin_plugin.h"

class TBitmap;
class TKxIconList;

class HostIconList {
public:
    explicit HostIconList(TKxIconList& list);
    tavrin_icon_list* Handle() { return &handle_; }
    static TKxIconList& ListOf(const tavrin_icon_list* handle);

private:
    tavrin_icon_list handle_;  // first member: the plug-in sees only this
    TKxIconList* list_;
};

class HostBitmap {
public:
    explicit HostBitmap(TBitmap& bitmap);
    tavrin_bitmap* Handle() { return &handle_; }
    static TBitmap& BitmapOf(const tavrin_bitmap* handle);

private:
    tavrin_bitmap handle_;
    TBitmap* bitmap_;
};

// The largest bitmap side a plug-in may ask for.
constexpr int kMaxHostBitmapSide = 16384;
