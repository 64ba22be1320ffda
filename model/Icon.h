#pragma once
// Icon: one named icon made of up to 51 raw image pages, each kept byte
// for byte as an ICO file or RT_ICON resource stores it. A page may still
// lie in the file it came from (AddStoredImage): its header and size are
// known, and its bytes are read the first time anything asks for them.
// Reading one is no change to the icon, but it is a write inside a const
// call: an icon is used by one thread at a time.
//
// An icon may be a cursor: each page then has a hotspot, the pixel that
// points. An animated cursor is a cursor whose pages are its first frame;
// its later frames, play order and rates lie in a shared, unchanging
// CursorAnimation (CursorAnimation.h), so copies share them.

#include "platform/AsciiText.h"  // CutToPluginTextLength
#include "platform/ByteReader.h"
#include "platform/PageHeader.h"

#include <QRect>

class QPainter;

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tavrin {

struct ColourAndMask;
class PageSource;
struct CursorAnimation;

enum class IconKind { Icon, Cursor, AnimatedCursor };

// The pixel of a cursor page that points, from the page's top-left corner.
struct Hotspot {
    uint16_t x = 0;
    uint16_t y = 0;
    friend bool operator==(const Hotspot&, const Hotspot&) = default;
};

// hotspot kept within a page of that header: past an edge, on the last pixel.
Hotspot ClampedHotspot(Hotspot hotspot, const PageHeader& header);

class Icon {
public:
    static constexpr int kMaxPages = kMaxIconPages;

    Icon() = default;
    Icon(const Icon&) = delete;
    Icon& operator=(const Icon&) = delete;

    bool Modified = false;

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name);

    // Appends a private copy of one raw image. False, adding nothing, when
    // the header test fails or the icon is Full: a page the icon does not
    // take is an answer, not a fault (readers drop such pages), and a caller
    // that has something to say about it says it.
    bool AddImage(const void* data, size_t size);
    bool AddImage(std::span<const uint8_t> page) { return AddImage(page.data(), page.size()); }
    // The same, taking over bytes the caller has already copied.
    bool AddImage(Bytes&& page);
    // A cursor page: AddImage, with the page's hotspot (kept within the
    // page). Makes an icon a cursor.
    bool AddCursorImage(Bytes&& page, Hotspot hotspot);
    // Appends a page whose bytes stay in source at [offset, offset + size)
    // until first needed; header is its header as read from there. The
    // page test and the page limit of AddImage apply.
    bool AddStoredImage(std::shared_ptr<const PageSource> source, uint64_t offset, uint64_t size,
                        const PageHeader& header);
    // How many pages still lie in their file, and reading them all (raises
    // as Page does; the pages read so far stay read).
    int StoredPageCount() const;
    void ReadStoredPages() const;
    // Captures an extracted icon as one 16-colour page; raises Error when
    // the picture is empty or this icon is full.
    void AddFromColourAndMask(const ColourAndMask& picture);
    void DeletePage(int index);
    void Clear();
    void Assign(const Icon& source);

    IconKind Kind() const { return kind_; }
    bool IsCursor() const { return kind_ != IconKind::Icon; }
    // Cursor to icon drops the hotspots and later frames; icon to cursor
    // points every page at 0,0. An animated cursor is made by SetAnimation.
    void SetKind(IconKind kind);
    // A cursor page's hotspot (0,0 for an icon's); index out of range raises.
    Hotspot PageHotspot(uint16_t index) const;
    // Kept within the page: a hotspot past its edge moves onto the last pixel.
    void SetPageHotspot(uint16_t index, Hotspot hotspot);
    // Makes this icon an animated cursor whose first frame is its own pages.
    void SetAnimation(std::shared_ptr<const CursorAnimation> animation);
    // The later frames and play order of an animated cursor, else null.
    const CursorAnimation* Animation() const { return animation_.get(); }
    // 1, or an animated cursor's frames: Frame(0) is this icon itself.
    int FrameCount() const;
    // Raises IndexError for a frame out of range.
    const Icon& Frame(int index) const;

    int PageCount() const { return static_cast<int>(pages_.size()); }
    // Holds kMaxPages pages and takes no more.
    bool Full() const { return PageCount() >= kMaxPages; }
    // The page bytes themselves; an index out of range raises IndexError,
    // a stored page that cannot be read from its file raises Error.
    const Bytes& Page(uint16_t index) const;
    // Size and header of a page, without reading a stored page.
    int PageSize(uint16_t index) const;
    // Header fields of a page (DIB or PNG) as every caller must read them.
    PageHeader PageFormat(uint16_t index) const;
    // The size rule (CheckPageSize) for a page, from its header and byte
    // count, without reading a stored page. Every path that decodes,
    // converts or writes a page asks this before allocating anything for it.
    PageSizeFault PageSizeCheck(uint16_t index) const;
    bool PageUsable(uint16_t index) const { return PageSizeCheck(index) == PageSizeFault::None; }
    // Raises Error naming this icon, the page, its size and depth, and why,
    // when the page fails the size rule.
    void RequireUsablePage(uint16_t index) const;
    // The same for every page, the first refused named.
    void RequireUsablePages() const;
    // A number naming this page's bytes for the life of the process: every
    // page added gets a fresh one and none is reused, so pictures cached
    // under it can never belong to other bytes. Index out of range raises.
    uint64_t PageId(uint16_t index) const;

    bool SameAs(const Icon& other) const;
    int NearestPage(uint16_t width, uint16_t height) const;
    bool HasSize(uint16_t width, int height) const;
    bool HasBitCount(int bits) const;

    // Draws the page nearest width x height at rect's top-left, at its own
    // size, or stretched into rect. See Icon.cpp for the in/out arguments.
    void Draw(QPainter& painter, bool stretch, int& bitCount, int& width, int& height, const QRect& rect) const;

    // All pages as an ICO file; raises FileError when it cannot be written
    // (an existing file then stays as it was).
    void SaveToIcoFile(const std::string& fileName) const;

private:
    struct StoredPage {
        mutable Bytes bytes;  // empty until read while source is set
        PageHeader header;
        uint64_t size = 0;
        uint64_t id = 0;  // PageId
        // Where the bytes still lie; reset once they are read.
        mutable std::shared_ptr<const PageSource> source;
        uint64_t offset = 0;
        Hotspot hotspot;  // of a cursor page
    };

    const StoredPage& At(uint16_t index) const;
    void Append(StoredPage page);
    static void ReadFromSource(const StoredPage& page);

    std::vector<StoredPage> pages_;
    std::string name_;
    IconKind kind_ = IconKind::Icon;
    std::shared_ptr<const CursorAnimation> animation_;
};

}  // namespace tavrin
