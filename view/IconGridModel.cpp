/*
 * Keeps the icons of one icon list (not owned) in display order, each with a selection flag, and
 * keeps selectedCount_ equal to the number of set flags. SetSource clears everything, appends one
 * item per icon and calls RebuildFormats. Resort and InsertItem both place icons with the same
 * ordering. DeleteSelected moves icons out of the list into deleted_, and Undelete appends them
 * back, so items always point at icons that the list or the batch owns. GetItemMetrics turns the
 * view mode into image and cell sizes.
 */
#include "IconGridModel.h"

#include "platform/Hsl.h"
#include "platform/IconNameEncoding.h"

#include <algorithm>
#include <unordered_map>

namespace tavrin {

namespace {

// 2^20 = 1,048,576 pixels; this bound is used both for each page width in raw mode and for the
// clamped result.
constexpr int64_t kMaxImageSide = 1 << 20;

// Only ASCII a-z are folded, so bytes of 128 and above compare by their raw value; for example 'q'
// (0x71) becomes 'Q' (0x51).
unsigned char FoldAsciiUpper(unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; }

// Document position of every icon, found by identity.
std::unordered_map<const Icon*, int> PositionsIn(const IconList& list) {
    // Keys are icon addresses, which are distinct, so every position appears once; this lets the
    // items, which hold pointers, be mapped back to list order.
    std::unordered_map<const Icon*, int> where;
    where.reserve(static_cast<size_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i) where.emplace(&list[i], i);
    return where;
}

std::vector<PageHeader> HeadersOf(const Icon& icon) {
    std::vector<PageHeader> headers;
    for (int p = 0; p < icon.PageCount(); ++p) headers.push_back(icon.PageFormat(static_cast<uint16_t>(p)));
    return headers;
}

// Raw mode shows every page side by side, 5 pixels apart: an icon without
// pages is -5 wide.
QSize RawImageArea(const std::vector<PageHeader>& headers) {
    // Starting at -5 means n pages give n widths plus n-1 gaps: pages 16 and 32 wide give -5 + 21
    // + 37 = 53.
    int64_t width = -5;
    int64_t height = 0;
    for (const PageHeader& h : headers) {
        // Each width is capped before it is added, so the int64 sum cannot overflow; the final
        // clamp then bounds the total.
        width += std::min<int64_t>(h.biWidth, kMaxImageSide) + 5;
        height = std::max<int64_t>(height, h.ImageHeight());
    }
    return {ClampImageSide(width), ClampImageSide(height)};
}

// Used only as a key to find duplicates in RebuildFormats; 32x32 at 8 bits gives
// (32<<32)|(32<<16)|8.
uint64_t FormatKey(const ImageFormat& f) { return uint64_t(f.Width) << 32 | uint64_t(f.Height) << 16 | f.BitCount; }

}  // namespace

// For example, 3,000,000 becomes 1,048,576, and -5 is kept as -5.
int ClampImageSide(int64_t side) { return static_cast<int>(std::clamp<int64_t>(side, -kMaxImageSide, kMaxImageSide)); }

// Compares the common prefix byte by byte after folding. "abc" against "ABD" returns -1 at
// 'C'<'D'; "ab" against "ABC" ties on the prefix and returns -1 by length.
int CompareNames(const std::string& a, const std::string& b) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const unsigned char ca = FoldAsciiUpper(static_cast<unsigned char>(a[i]));
        const unsigned char cb = FoldAsciiUpper(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Goes through SetBackColor so that textColor_ is derived at once rather than left default.
IconGridModel::IconGridModel() { SetBackColor(Qt::white); }

// --- Items ------------------------------------------------------------------

void IconGridModel::SetSource(IconList* source) {
    // The old items point into the previous list, so they are dropped before source_ changes.
    formats_.clear();
    items_.clear();
    selectedCount_ = 0;
    deleted_.Clear();
    source_ = source;
    // An empty list gives last = -1, so no items are added.
    if (source_) AppendItems(0, source_->Count() - 1);
    // Also runs with a null source, which leaves the formats and the live page ids empty.
    RebuildFormats();
}

void IconGridModel::AppendItems(int first, int last) {
    if (!source_) return;
    // Both ends are clamped to the list, so an oversized range only appends what exists.
    last = std::min(last, source_->Count() - 1);
    for (int i = std::max(first, 0); i <= last; ++i) items_.push_back({&(*source_)[i], false});
}

void IconGridModel::RebuildFormats() {
    formats_.clear();
    std::unordered_set<uint64_t> seen;
    std::unordered_set<uint64_t> livePages;
    for (int i = 0; source_ && i < source_->Count(); ++i) {
        const Icon& icon = (*source_)[i];
        try {
            for (int p = 0; p < icon.PageCount(); ++p) {
                const auto page = static_cast<uint16_t>(p);
                // Pages are recorded as live before the size check, so refused pages keep their
                // pictures too. Pages reached before an exception in an icon also stay recorded.
                livePages.insert(icon.PageId(page));
                // A page whose sides the size rule refuses is never shown,
                // so its format is not offered; the others fit the view's
                // 16 bits a side.
                if (icon.PageSizeCheck(page) == PageSizeFault::Side) continue;
                const ImageFormat format = PageImageFormat(icon, p);
                // The insert succeeds only for a key not seen before, which gives first-occurrence
                // order.
                if (seen.insert(FormatKey(format)).second) formats_.push_back(format);
            }
        } catch (const std::exception&) {
            // The rest of this icon is skipped.
        }
    }
    livePageIds_ = std::move(livePages);
    // Counts every call, even when nothing changed; this number lets a painter tell that it must
    // retain again.
    ++rebuildCount_;
}

bool IconGridModel::MatchesFormat(const Icon& icon) const {
    return icon.HasSize(formatWidth_, formatHeight_) && icon.HasBitCount(formatBitCount_);
}

// ImageCount puts more pages first. Format only ranks a matching icon before a non-matching one,
// and only in Specific mode. Any other case returns false, so the icon goes to the end.
bool IconGridModel::SortsBefore(SortMode sortMode, const Icon& a, const Icon& b) const {
    switch (sortMode) {
        case SortMode::Name:
            return CompareNames(a.Name(), b.Name()) < 0;
        case SortMode::ImageCount:
            return a.PageCount() > b.PageCount();
        case SortMode::Format:
            return viewMode_ == tavrin::ViewMode::Specific && MatchesFormat(a) && !MatchesFormat(b);
        default:
            return false;
    }
}

void IconGridModel::InsertItem(int position, SortMode sortMode) {
    if (!source_) return;
    Icon* icon = &(*source_)[position];
    auto place = items_.end();
    if (sortMode != SortMode::None)
        place = std::find_if(items_.begin(), items_.end(),
                             [&](const Item& item) { return SortsBefore(sortMode, *icon, *item.icon); });
    items_.insert(place, {icon, false});
}

// One stable sort gives the order that inserting the icons one by one
// would: an icon goes after every item it does not sort before.
void IconGridModel::Resort(SortMode sortMode) {
    // Selection is cleared even when there is no source.
    items_.clear();
    selectedCount_ = 0;
    if (!source_) return;
    struct Entry {
        Icon* icon;
        int pages;
        bool matches;
    };
    std::vector<Entry> entries;
    entries.reserve(static_cast<size_t>(source_->Count()));
    // In any mode but Specific every matches flag is false, so the Format partition keeps document
    // order.
    const bool byFormat = sortMode == SortMode::Format && viewMode_ == tavrin::ViewMode::Specific;
    for (int i = 0; i < source_->Count(); ++i) {
        Icon& icon = (*source_)[i];
        // Page counts are read once here, so the comparator does not query the icons again.
        entries.push_back({&icon, icon.PageCount(), byFormat && MatchesFormat(icon)});
    }
    switch (sortMode) {
        case SortMode::Name:
            std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
                return CompareNames(a.icon->Name(), b.icon->Name()) < 0;
            });
            break;
        case SortMode::ImageCount:
            std::stable_sort(entries.begin(), entries.end(),
                             [](const Entry& a, const Entry& b) { return a.pages > b.pages; });
            break;
        case SortMode::Format:
            // Matching icons come first and each group keeps document order, which is what
            // SortsBefore gives when icons are inserted one by one.
            std::stable_partition(entries.begin(), entries.end(), [](const Entry& e) { return e.matches; });
            break;
        default:
            break;
    }
    items_.reserve(entries.size());
    for (const Entry& e : entries) items_.push_back({e.icon, false});
}

void IconGridModel::SetNames(int index, const std::string& name) { Icons(index).SetName(CutToPluginTextLength(name)); }

// --- Selection --------------------------------------------------------------

void IconGridModel::SetSelected(int index, bool selected) {
    // at() throws std::out_of_range for a bad index.
    Item& item = items_.at(static_cast<size_t>(index));
    // Returning early on an unchanged flag keeps selectedCount_ from drifting when the same call
    // repeats.
    if (item.selected == selected) return;
    item.selected = selected;
    selectedCount_ += selected ? 1 : -1;
}

void IconGridModel::SelectAll() {
    for (Item& item : items_) item.selected = true;
    selectedCount_ = Count();
}

void IconGridModel::UnselectAll() {
    for (Item& item : items_) item.selected = false;
    selectedCount_ = 0;
}

void IconGridModel::InvertSelection() {
    // Recounts from the flags instead of using Count() - selectedCount_.
    selectedCount_ = 0;
    for (Item& item : items_) {
        item.selected = !item.selected;
        if (item.selected) ++selectedCount_;
    }
}

int IconGridModel::GetSelectedIndexes(std::span<uint16_t> out) const {
    if (!source_ || selectedCount_ == 0) return 0;
    // Items may be in any sort order, so each position is looked up by icon identity.
    const auto where = PositionsIn(*source_);
    size_t count = 0;
    for (const Item& item : items_) {
        if (count == out.size()) break;
        if (!item.selected) continue;
        const auto found = where.find(item.icon);
        // A position beyond 16 bits cannot be passed on without naming
        // another icon.
        if (found == where.end() || found->second > 0xFFFF) continue;
        out[count++] = static_cast<uint16_t>(found->second);
    }
    return static_cast<int>(count);
}

// --- Deleting and undeleting ---------------------------------------------------

// The deleted icons move into the batch as they are; they are the same
// icons, so undeleting gives back exactly what was deleted.
void IconGridModel::DeleteSelected() {
    // The previous batch is dropped even when nothing is selected.
    deleted_.Clear();
    if (!source_) return;
    try {
        const auto where = PositionsIn(*source_);
        struct Target {
            int position;
            size_t order;  // in the item walk
        };
        std::vector<Target> targets;
        for (const Item& item : items_) {
            if (!item.selected) continue;
            const auto found = where.find(item.icon);
            // order records the item-walk index before the sort reorders targets.
            if (found != where.end()) targets.push_back({found->second, targets.size()});
        }
        // Taking icons out from the back keeps the other positions valid.
        std::sort(targets.begin(), targets.end(),
                  [](const Target& a, const Target& b) { return a.position > b.position; });
        std::vector<std::unique_ptr<Icon>> taken(targets.size());
        // Positions 2, 5 and 7 are extracted as 7, 5, 2, but taken[] is filled by order, so the
        // batch keeps item order.
        for (const Target& t : targets) taken[t.order] = source_->Extract(t.position);
        for (auto& icon : taken) deleted_.Add(std::move(icon));
        std::erase_if(items_, [](const Item& item) { return item.selected; });
        selectedCount_ = 0;
    } catch (const std::exception&) {
        // What was done stays done.
    }
}

void IconGridModel::Undelete() {
    if (!source_) return;
    try {
        while (deleted_.Count() > 0) {
            // Taking from the front appends icons in batch order.
            std::unique_ptr<Icon> icon = deleted_.Extract(0);
            Icon* restored = icon.get();
            // Reserving first means the push_back after Add cannot fail on allocation, so an icon
            // never ends up in the list without an item.
            items_.reserve(items_.size() + 1);
            source_->Add(std::move(icon));
            items_.push_back({restored, false});
        }
    } catch (const std::exception&) {
        // What was done stays done.
    }
    // Also runs after an exception, so a partly restored batch is dropped.
    deleted_.Clear();
}

// --- Mode, colours and metrics ----------------------------------------------

void IconGridModel::SetViewMode(tavrin::ViewMode mode, uint16_t width, uint16_t height, uint16_t bitCount) {
    // Only stores the values; items are neither resorted nor measured again here.
    viewMode_ = mode;
    formatWidth_ = width;
    formatHeight_ = height;
    formatBitCount_ = bitCount;
}

void IconGridModel::SetBackColor(const QColor& color) {
    backColor_ = color;
    const QColor rgb = color.toRgb();
    const int lightness = RgbToHsl(rgb.red(), rgb.green(), rgb.blue()).lightness;
    textColor_ = lightness <= 50 ? QColor(255, 255, 255) : QColor(0, 0, 0);
}

ItemMetrics IconGridModel::GetItemMetrics(int index) const {
    // Fields in order: cellWidth 0, cellHeight 0, image 53x32. Modes that are not handled below
    // keep 53x32, giving a 93x64 cell.
    ItemMetrics m{0, 0, 53, 32};
    switch (viewMode_) {
        case tavrin::ViewMode::Desktop:
            m.imageWidth = 32;
            break;
        case tavrin::ViewMode::Specific:
            // A 16x16 format gives a cell of max(56, 72) = 72 by 48.
            m.imageWidth = formatWidth_;
            m.imageHeight = formatHeight_;
            break;
        case tavrin::ViewMode::Raw: {
            // An icon with no pages gives -5x0, which makes a 72x32 cell.
            const QSize area = RawImageArea(HeadersOf(Icons(index)));
            m.imageWidth = area.width();
            m.imageHeight = area.height();
            break;
        }
        default:
            break;
    }
    // Desktop: 32 + 40 = 72 wide and 64 high.
    m.cellWidth = std::max(m.imageWidth + 40, 72);
    m.cellHeight = m.imageHeight + 32;
    return m;
}

QSize IconGridModel::GetCellSize(int index) const {
    const ItemMetrics m = GetItemMetrics(index);
    return {m.cellWidth, m.cellHeight};
}

}  // namespace tavrin
