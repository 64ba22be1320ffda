#pragma once
// The host objects a plug-in library works on: an icon list and a bitmap,
// each an opaque handle whose first member points to the function table of
// tavrin_plugin.h. The handles live only for the duration of one call.

#include "plugins/sdk/tavrin_plugin.h"

namespace tavrin {

class Bitmap;
class IconList;

class HostIconList {
public:
    explicit HostIconList(IconList& list);
    tavrin_icon_list* Handle() { return &handle_; }
    static IconList& ListOf(const tavrin_icon_list* handle);

private:
    tavrin_icon_list handle_;  // first member: the plug-in sees only this
    IconList* list_;
};

class HostBitmap {
public:
    explicit HostBitmap(Bitmap& bitmap);
    tavrin_bitmap* Handle() { return &handle_; }
    static Bitmap& BitmapOf(const tavrin_bitmap* handle);

private:
    tavrin_bitmap handle_;
    Bitmap* bitmap_;
};

// The largest bitmap side a plug-in may ask for.
constexpr int kMaxHostBitmapSide = 16384;

}  // namespace tavrin
