/*
 * Holds an icon's pages, their cursor hotspots and its animation, and compares, chooses and draws
 * those pages. Every page enters through Append as a StoredPage with a fresh id. AddImage keeps
 * its bytes in memory, while AddStoredImage keeps only the header, size and a PageSource. Page and
 * ReadStoredPages read such a page through ReadFromSource the first time its bytes are needed,
 * then drop the source. Header-only queries such as PageFormat, PageSize and PageSizeCheck never
 * read the file. Each mutator sets Modified.
 */
#include "Icon.h"
#include "CursorAnimation.h"
#include "IcoFile.h"
#include "PageSource.h"

#include "platform/DibBits.h"
#include "platform/ColourAndMask.h"
#include "platform/Error.h"
#include "platform/Messages.h"
#include "platform/IconImageDecoder.h"
#include "platform/IndexError.h"
#include "platform/SafeFile.h"

#include <QPainter>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace tavrin {

namespace {

// To the nearest integer, halves to even.
int64_t RoundHalfEven(double value) { return static_cast<int64_t>(std::nearbyint(value)); }

// A process-wide counter starting at 1, so the id 0 left by a page's initialiser never names an
// added page; relaxed order suffices because only uniqueness matters.
uint64_t NextPageId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

// --- Pages ------------------------------------------------------------------

void Icon::SetName(const std::string& name) {
    name_ = CutToPluginTextLength(name);
    Modified = true;
}

bool Icon::AddImage(const void* data, size_t size) {
    // The caller's bytes are copied into a fresh buffer here, so the page never points into the
    // caller's memory.
    return AddImage(Bytes(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size));
}

bool Icon::AddImage(Bytes&& copy) {
    // The header is parsed from the bytes themselves; a refused copy is simply destroyed with
    // nothing appended.
    const auto header = ReadPageHeader(copy);
    if (!header || !header->Acceptable() || Full()) return false;
    const uint64_t size = copy.size();
    // Fields in declaration order: bytes, header, size, id (set by Append), no source, offset 0, a
    // 0,0 hotspot.
    Append({std::move(copy), *header, size, 0, nullptr, 0, {}});
    return true;
}

bool Icon::AddCursorImage(Bytes&& page, Hotspot hotspot) {
    if (!AddImage(std::move(page))) return false;
    // Only a plain icon turns into a cursor; an animated cursor keeps its kind.
    if (kind_ == IconKind::Icon) kind_ = IconKind::Cursor;
    // The new page is the last one; SetPageHotspot clamps the hotspot into it.
    SetPageHotspot(static_cast<uint16_t>(PageCount() - 1), hotspot);
    return true;
}

bool Icon::AddStoredImage(std::shared_ptr<const PageSource> source, uint64_t offset, uint64_t size,
                          const PageHeader& header) {
    // The header comes from the caller and is trusted until ReadFromSource compares it with the
    // bytes actually read.
    if (!header.Acceptable() || Full()) return false;
    Append({Bytes(), header, size, 0, std::move(source), offset, {}});
    return true;
}

void Icon::Append(StoredPage page) {
    page.id = NextPageId();
    pages_.push_back(std::move(page));
    Modified = true;
}

void Icon::DeletePage(int index) {
    // An index out of range removes nothing, but the icon is still marked modified.
    if (index >= 0 && index < PageCount()) pages_.erase(pages_.begin() + index);
    Modified = true;
}

void Icon::Clear() {
    pages_.clear();
    Modified = true;
}

void Icon::Assign(const Icon& source) {
    // Without this guard Clear would empty the source before its pages were copied.
    if (&source == this) return;
    Clear();
    name_ = source.name_;
    for (int i = 0; i < source.PageCount(); ++i) {
        const auto index = static_cast<uint16_t>(i);
        // Page reads any stored page of source, so this can raise; each page gets new in-memory
        // bytes and a new id, and its hotspot is copied only when AddImage took it.
        if (AddImage(source.Page(index))) pages_.back().hotspot = source.PageHotspot(index);
    }
    kind_ = source.kind_;
    // The animation pointer is copied, so both icons share the same CursorAnimation.
    animation_ = source.animation_;
}

// --- Cursors --------------------------------------------------------------------

void Icon::SetKind(IconKind kind) {
    // Setting the same kind keeps the hotspots.
    if (kind == kind_) return;
    // Hotspots belong to cursors: an icon has none, a new cursor points at 0,0.
    for (StoredPage& page : pages_) page.hotspot = {};
    // Leaving the animated kind drops the later frames.
    if (kind != IconKind::AnimatedCursor) animation_.reset();
    // Asking for AnimatedCursor with no animation yields Cursor; an animated cursor asked to stay
    // animated keeps its animation.
    kind_ = kind == IconKind::AnimatedCursor && !animation_ ? IconKind::Cursor : kind;
    Modified = true;
}

Hotspot Icon::PageHotspot(uint16_t index) const { return At(index).hotspot; }

void Icon::SetPageHotspot(uint16_t index, Hotspot hotspot) {
    // Called only for its range check before the page is taken by mutable reference.
    At(index);  // raises for an index out of range
    StoredPage& page = pages_[index];
    page.hotspot = ClampedHotspot(hotspot, page.header);
    Modified = true;
}

Hotspot ClampedHotspot(Hotspot hotspot, const PageHeader& header) {
    // For a 32 x 32 page the last column and row are 31, so a hotspot of 40,5 becomes 31,5; a
    // zero-width page clamps to 0.
    const auto lastColumn = static_cast<uint16_t>(std::clamp<int64_t>(header.biWidth - 1, 0, 0xFFFF));
    const auto lastRow = static_cast<uint16_t>(std::clamp<int64_t>(header.ImageHeight() - 1, 0, 0xFFFF));
    return {std::min(hotspot.x, lastColumn), std::min(hotspot.y, lastRow)};
}

void Icon::SetAnimation(std::shared_ptr<const CursorAnimation> animation) {
    animation_ = std::move(animation);
    // Removing the animation leaves an icon an icon and any cursor a plain Cursor.
    kind_ = animation_ ? IconKind::AnimatedCursor : (kind_ == IconKind::Icon ? kind_ : IconKind::Cursor);
    Modified = true;
}

int Icon::FrameCount() const { return animation_ ? 1 + static_cast<int>(animation_->laterFrames.size()) : 1; }

const Icon& Icon::Frame(int index) const {
    if (index < 0 || index >= FrameCount()) throw IndexError(index);
    // Frame 0 is this icon; frame n is laterFrames[n - 1].
    return index == 0 ? *this : *animation_->laterFrames[static_cast<size_t>(index - 1)];
}

const Icon::StoredPage& Icon::At(uint16_t index) const {
    if (index >= pages_.size()) throw IndexError(index);
    return pages_[index];
}

void Icon::ReadFromSource(const StoredPage& page) {
    Bytes bytes = page.source->Read(page.offset, page.size);
    // The header was read from these bytes when the page was added; other
    // bytes there now mean the file is no longer the one that was opened.
    const auto header = ReadPageHeader(bytes);
    // A short read or any changed header field raises before the page is touched, so it stays
    // stored and a later call tries again.
    if (bytes.size() != page.size || !header || header->biWidth != page.header.biWidth ||
        header->biHeight != page.header.biHeight || header->biBitCount != page.header.biBitCount ||
        header->isPng != page.header.isPng)
        throw Error(msg::kFileChangedWhileOpen);
    // The mutable members let this const path replace the source with the bytes read.
    page.bytes = std::move(bytes);
    page.source.reset();
}

const Bytes& Icon::Page(uint16_t index) const {
    const StoredPage& page = At(index);
    // Only the first call reads the file; later calls return the kept bytes.
    if (page.source) ReadFromSource(page);
    return page.bytes;
}

int Icon::PageSize(uint16_t index) const { return static_cast<int>(At(index).size); }

int Icon::StoredPageCount() const {
    return static_cast<int>(std::count_if(pages_.begin(), pages_.end(), [](const StoredPage& p) { return p.source; }));
}

void Icon::ReadStoredPages() const {
    // The first page that fails raises; pages read before it stay read.
    for (const StoredPage& page : pages_)
        if (page.source) ReadFromSource(page);
}

uint64_t Icon::PageId(uint16_t index) const { return At(index).id; }

PageSizeFault Icon::PageSizeCheck(uint16_t index) const {
    const StoredPage& page = At(index);
    return CheckPageSize(page.header, page.size);
}

void Icon::RequireUsablePage(uint16_t index) const {
    const StoredPage& page = At(index);
    tavrin::RequireUsablePage(page.header, page.size, name_, index);
}

void Icon::RequireUsablePages() const {
    for (int i = 0; i < PageCount(); ++i) RequireUsablePage(static_cast<uint16_t>(i));
}

// Every page passed the header test when it was added, so it has a header.
PageHeader Icon::PageFormat(uint16_t index) const { return At(index).header; }

// --- Capturing a masked image -----------------------------------------------

namespace {

// A BITMAPINFOHEADER for the captured colour bitmap: 4 bits, 16 colours.
void PutCaptureHeader(Bytes& out, int width, int height, uint32_t sizeImage) {
    PutU32(out, kDibHeaderSize);
    PutU32(out, static_cast<uint32_t>(width));
    PutU32(out, static_cast<uint32_t>(height));
    PutU16(out, 1);  // planes
    PutU16(out, 4);  // bits per pixel
    PutU32(out, 0);  // BI_RGB
    PutU32(out, sizeImage);
    // Horizontal and vertical resolution, left at 0.
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 16);  // colours used
    PutU32(out, 0);   // colours important, capped at colours used
}

}  // namespace

void Icon::AddFromColourAndMask(const ColourAndMask& picture) {
    if (picture.Empty()) throw Error(msg::kNoIconInHandle);
    const QImage& color = picture.colour;
    const QImage& mask = picture.mask;
    const int width = color.width();
    const int height = color.height();
    // The colour is reduced to 4 bits per pixel and the mask to 1.
    const Bytes colorBits = GetDibBits(color, 4);
    const Bytes maskBits = GetDibBits(mask, 1);

    Bytes page;
    // The height doubles: the colour bitmap is followed by the mask.
    PutCaptureHeader(page, width, height * 2, DibRowSize(width, 4) * static_cast<uint32_t>(height));
    // The 16 palette entries are written as blue, green, red and a zero byte each.
    for (QRgb c : DibColorTable(4)) {
        PutU8(page, static_cast<uint8_t>(qBlue(c)));
        PutU8(page, static_cast<uint8_t>(qGreen(c)));
        PutU8(page, static_cast<uint8_t>(qRed(c)));
        PutU8(page, 0);
    }
    page.insert(page.end(), colorBits.begin(), colorBits.end());
    page.insert(page.end(), maskBits.begin(), maskBits.end());
    // Checked after the page is built so a full icon reports its own message and gains nothing.
    if (Full()) throw Error(msg::IconIsFull(kMaxPages));
    // Only an image without pixels fails the page test.
    if (!AddImage(std::move(page))) throw Error(msg::kNoIconInHandle);
}

// --- Comparing and choosing pages -------------------------------------------

bool Icon::SameAs(const Icon& other) const {
    // Cheap checks run first, then hotspots, play steps, later frames and sizes; page bytes, which
    // may have to be read from files, are compared last.
    if (PageCount() != other.PageCount() || kind_ != other.kind_ || FrameCount() != other.FrameCount()) return false;
    for (int i = 0; i < PageCount(); ++i)
        if (pages_[i].hotspot != other.pages_[i].hotspot) return false;
    // Play steps are compared only when this icon has an animation.
    if (animation_ && PlaySteps(*this) != PlaySteps(other)) return false;
    for (int f = 1; f < FrameCount(); ++f)
        if (!Frame(f).SameAs(other.Frame(f))) return false;
    for (int i = 0; i < PageCount(); ++i)
        if (pages_[i].size != other.pages_[i].size) return false;
    for (int i = 0; i < PageCount(); ++i) {
        const auto page = static_cast<uint16_t>(i);
        // Page may raise when a stored page cannot be read from its file.
        if (Page(page) != other.Page(page)) return false;
    }
    return true;
}

int Icon::NearestPage(uint16_t width, uint16_t height) const {
    int best = 0;
    // A page wins only with a difference below 99999, so when every page is further off, or the
    // icon has no pages, 0 is returned.
    uint64_t bestDifference = 99999;
    for (int i = 0; i < PageCount(); ++i) {
        const PageHeader h = PageFormat(static_cast<uint16_t>(i));
        if (h.IsExactly(width, height)) return i;
        // For a 32 x 32 request, areas of 256 and 2304 differ by 768 and 1280, so the first page
        // wins; ties keep the earlier page because the test is strict.
        const double area = static_cast<double>(h.biWidth) * h.HalfHeight();
        const auto difference =
            static_cast<uint64_t>(RoundHalfEven(std::fabs(area - static_cast<double>(width) * height)));
        if (difference < bestDifference) {
            best = i;
            bestDifference = difference;
        }
    }
    return best;
}

bool Icon::HasSize(uint16_t width, int height) const {
    for (int i = 0; i < PageCount(); ++i) {
        const PageHeader h = PageFormat(static_cast<uint16_t>(i));
        if (h.HasImageSize(width, height)) return true;
    }
    return false;
}

bool Icon::HasBitCount(int bits) const {
    for (int i = 0; i < PageCount(); ++i)
        if (PageFormat(static_cast<uint16_t>(i)).biBitCount == bits) return true;
    return false;
}

// --- Drawing ------------------------------------------------------------------

// bitCount receives the drawn page's bit count. Drawn at natural size (no
// stretch, or the page is exactly width x height), width and height receive
// the drawn image's size; stretched, they stay. An icon without pages raises
// IndexError; a page that fails the size rule or cannot be decoded, or no
// longer read from its file, is silently not drawn.
void Icon::Draw(QPainter& painter, bool stretch, int& bitCount, int& width, int& height, const QRect& rect) const {
    const auto index = static_cast<uint16_t>(NearestPage(static_cast<uint16_t>(width), static_cast<uint16_t>(height)));
    const PageHeader h = PageFormat(index);
    // Reported before the usability test, so a refused page still gives its depth.
    bitCount = h.biBitCount;
    if (!PageUsable(index)) return;
    try {
        const QImage image = DecodeIconImage(Page(index));
        if (image.isNull()) return;
        if (!stretch || h.IsExactly(width, height)) {
            painter.drawImage(rect.topLeft(), image);
            width = image.width();
            height = image.height();
            return;
        }
        // Transparent parts show the white of the intermediate bitmap.
        QImage opaque(h.biWidth, h.ImageHeight(), QImage::Format_RGB888);
        // A zero-sized or failed allocation, or an empty rect, draws nothing.
        if (opaque.isNull() || rect.isEmpty()) return;
        opaque.fill(Qt::white);
        {
            // The inner painter ends with this block, before opaque is drawn from.
            QPainter into(&opaque);
            into.drawImage(QPoint(0, 0), image);
        }
        // Scaled nearest neighbour, whatever the painter was set to.
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(rect, opaque);
        painter.restore();
    } catch (const std::exception&) {
        // Drawing reports nothing.
    }
}

// The whole stream, every stored page read, is built before the file is written.
void Icon::SaveToIcoFile(const std::string& fileName) const { WriteFileAtomically(fileName, IcoStream(*this)); }

}  // namespace tavrin
