/*
 * Gives plug-ins C function tables over the host's icon list and bitmap. Each HostIconList or
 * HostBitmap holds its handle as its first member, so the table functions turn the handle a
 * plug-in passes back into the wrapper, and from there into the IconList or Bitmap it points to.
 * Every table function answers a null handle with 0, -1 or null instead of touching the model, and
 * the icon functions do the same for an out-of-range icon position. ListAddIcon and IconPageBytes
 * catch failures and report them only through their return value.
 */
#include "HostObjects.h"

#include "model/IconList.h"
#include "platform/Bitmap.h"
#include "platform/ErrorAdapter.h"

#include <cstring>
#include <exception>
#include <memory>
#include <type_traits>

namespace tavrin {

// Standard layout makes a pointer to the wrapper and a pointer to its first member
// interchangeable, which ListOf and BitmapOf rely on when they cast a handle back.
static_assert(std::is_standard_layout_v<HostIconList>);
static_assert(std::is_standard_layout_v<HostBitmap>);

namespace {

// Every function checks the position it is given: a plug-in is outside code.
Icon* IconAt(const tavrin_icon_list* handle, int32_t icon) {
    if (handle == nullptr) return nullptr;
    IconList& list = HostIconList::ListOf(handle);
    // Icon positions are zero-based: a list of 3 accepts 0 to 2 and answers null for 3 or -1.
    if (icon < 0 || icon >= list.Count()) return nullptr;
    return &list[icon];
}

int32_t ListCount(const tavrin_icon_list* handle) {
    return handle == nullptr ? 0 : HostIconList::ListOf(handle).Count();
}

int32_t ListAddIcon(tavrin_icon_list* handle) {
    if (handle == nullptr) return -1;
    int32_t added = -1;
    // The plug-in learns of a failure by the -1 alone.
    CaptureFailureWith(
        {}, [](std::string_view) {},
        [&] {
            IconList& list = HostIconList::ListOf(handle);
            list.Add(std::make_unique<Icon>());
            // The new icon is appended last, so a list that held 3 icons gives the new one index
            // 3.
            added = list.Count() - 1;
        });
    return added;
}

int32_t IconPageCount(const tavrin_icon_list* handle, int32_t icon) {
    const Icon* found = IconAt(handle, icon);
    return found == nullptr ? 0 : found->PageCount();
}

const uint8_t* IconPageBytes(const tavrin_icon_list* handle, int32_t icon, int32_t page, uint32_t* size) {
    // Cleared first so that every null return also leaves a size of 0.
    if (size != nullptr) *size = 0;
    const Icon* found = IconAt(handle, icon);
    if (found == nullptr || page < 0 || page >= found->PageCount()) return nullptr;
    try {
        const Bytes& bytes = found->Page(static_cast<uint16_t>(page));
        if (size != nullptr) *size = static_cast<uint32_t>(bytes.size());
        return bytes.data();
    } catch (const std::exception&) {
        return nullptr;  // a page its library file no longer gives (see Icon::AddStoredImage)
    }
}

int32_t IconAddPage(tavrin_icon_list* handle, int32_t icon, const uint8_t* data, uint32_t size) {
    Icon* found = IconAt(handle, icon);
    if (found == nullptr || data == nullptr) return 0;
    return found->AddImage(data, size) ? 1 : 0;
}

// Returns the full name length whatever was copied: a 6-character name and a 4-byte buffer copy 3
// characters and a terminator and return 6, so the caller can retry with 7 bytes.
uint32_t IconGetName(const tavrin_icon_list* handle, int32_t icon, char* buffer, uint32_t bufferSize) {
    const Icon* found = IconAt(handle, icon);
    const std::string name = found == nullptr ? std::string() : found->Name();
    if (buffer != nullptr && bufferSize > 0) {
        const size_t copied = std::min<size_t>(name.size(), bufferSize - 1);
        std::memcpy(buffer, name.data(), copied);
        buffer[copied] = '\0';
    }
    return static_cast<uint32_t>(name.size());
}

int32_t IconSetName(tavrin_icon_list* handle, int32_t icon, const char* name) {
    Icon* found = IconAt(handle, icon);
    if (found == nullptr || name == nullptr) return 0;
    found->SetName(name);
    return 1;
}

// Positional initialisation: the entries must stay in the order of the fields of
// tavrin_icon_list_api.
const tavrin_icon_list_api kIconListApi = {
    TAVRIN_HOST_API_VERSION,
    sizeof(tavrin_icon_list_api),
    ListCount,
    ListAddIcon,
    IconPageCount,
    IconPageBytes,
    IconAddPage,
    IconGetName,
    IconSetName,
};

int32_t BitmapWidth(const tavrin_bitmap* handle) {
    return handle == nullptr ? 0 : HostBitmap::BitmapOf(handle).Width();
}

int32_t BitmapHeight(const tavrin_bitmap* handle) {
    return handle == nullptr ? 0 : HostBitmap::BitmapOf(handle).Height();
}

int32_t BitmapSetSize(tavrin_bitmap* handle, int32_t width, int32_t height) {
    if (handle == nullptr || width <= 0 || height <= 0 || width > kMaxHostBitmapSide || height > kMaxHostBitmapSide)
        return 0;
    Bitmap& bitmap = HostBitmap::BitmapOf(handle);
    // The old pixels are dropped, because the bitmap is replaced by a fresh 32-bit one of the new
    // size.
    bitmap = Bitmap(width, height, BitDepth::Bits32);
    return bitmap.Empty() ? 0 : 1;
}

uint32_t* BitmapPixels(tavrin_bitmap* handle, int32_t* stride) {
    if (stride != nullptr) *stride = 0;
    if (handle == nullptr) return nullptr;
    Bitmap& bitmap = HostBitmap::BitmapOf(handle);
    if (bitmap.Empty()) return nullptr;
    // Forced to 32 bits so that each pixel is one uint32_t of the returned pointer.
    if (bitmap.Depth() != BitDepth::Bits32) bitmap.SetDepth(BitDepth::Bits32);
    QImage& image = bitmap.Image();
    // The stride is in bytes, taken from the image's line length.
    if (stride != nullptr) *stride = static_cast<int32_t>(image.bytesPerLine());
    return reinterpret_cast<uint32_t*>(image.bits());
}

const tavrin_bitmap_api kBitmapApi = {
    TAVRIN_HOST_API_VERSION, sizeof(tavrin_bitmap_api), BitmapWidth, BitmapHeight, BitmapSetSize, BitmapPixels,
};

}  // namespace

HostIconList::HostIconList(IconList& list) : handle_{&kIconListApi}, list_(&list) {}

IconList& HostIconList::ListOf(const tavrin_icon_list* handle) {
    // The handle is the first member of a HostIconList.
    return *reinterpret_cast<const HostIconList*>(handle)->list_;
}

HostBitmap::HostBitmap(Bitmap& bitmap) : handle_{&kBitmapApi}, bitmap_(&bitmap) {}

Bitmap& HostBitmap::BitmapOf(const tavrin_bitmap* handle) {
    return *reinterpret_cast<const HostBitmap*>(handle)->bitmap_;
}

}  // namespace tavrin
