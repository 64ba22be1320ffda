#include "IconList.h"

#include "platform/IndexError.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <unordered_map>

namespace tavrin {

void IconList::RequireIndex(int index) const {
    if (index < 0 || index >= Count()) throw IndexError(index);
}

Icon& IconList::operator[](int index) const {
    RequireIndex(index);
    return *items_[static_cast<size_t>(index)];
}

void IconList::Add(std::unique_ptr<Icon> icon) {
    items_.push_back(std::move(icon));
    modified_ = true;
}

void IconList::AppendAll(IconList& from) {
    if (from.items_.empty() || &from == this) return;
    items_.insert(items_.end(), std::make_move_iterator(from.items_.begin()),
                  std::make_move_iterator(from.items_.end()));
    from.items_.clear();
    from.modified_ = true;
    modified_ = true;
}

void IconList::Delete(int index) {
    RequireIndex(index);
    items_.erase(items_.begin() + index);
    modified_ = true;
}

std::unique_ptr<Icon> IconList::Extract(int index) {
    RequireIndex(index);
    auto icon = std::move(items_[static_cast<size_t>(index)]);
    items_.erase(items_.begin() + index);
    modified_ = true;
    return icon;
}

void IconList::TakeAll(IconList& other) {
    if (&other == this || other.items_.empty()) return;
    items_.insert(items_.end(), std::make_move_iterator(other.items_.begin()),
                  std::make_move_iterator(other.items_.end()));
    other.items_.clear();
    other.modified_ = true;
    modified_ = true;
}

void IconList::Clear() {
    items_.clear();
    modified_ = true;
}

bool IconList::Modified() const {
    return modified_ || std::any_of(items_.begin(), items_.end(), [](const auto& icon) { return icon->Modified; });
}

void IconList::SetModified(bool value) {
    modified_ = value;
    if (!value)
        for (auto& icon : items_) icon->Modified = false;
}

namespace {

// Equal icons have equal hashes: page count, page sizes and every byte.
uint64_t ContentHash(const Icon& icon) {
    uint64_t hash = static_cast<uint64_t>(icon.PageCount());
    for (int i = 0; i < icon.PageCount(); ++i) {
        const Bytes& page = icon.Page(static_cast<uint16_t>(i));
        const std::string_view bytes(reinterpret_cast<const char*>(page.data()), page.size());
        hash = hash * 1099511628211ull ^ std::hash<std::string_view>{}(bytes);
    }
    return hash;
}

}  // namespace

int IconList::EliminateDuplicates() {
    // Equality is byte equality, so comparing each icon with the first
    // survivor of its hash bucket finds exactly the icons the pairwise scan
    // would remove, in linear time. Which icons go is decided before any
    // goes: reading a page may raise, and the list must then stay whole.
    std::unordered_multimap<uint64_t, const Icon*> survivors;
    survivors.reserve(items_.size());
    std::vector<bool> duplicate(items_.size(), false);
    int removed = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Icon& icon = *items_[i];
        const uint64_t hash = ContentHash(icon);
        const auto [first, last] = survivors.equal_range(hash);
        duplicate[i] = std::any_of(first, last, [&](const auto& s) { return s.second->SameAs(icon); });
        if (duplicate[i])
            ++removed;
        else
            survivors.emplace(hash, &icon);
    }
    if (removed == 0) return 0;
    std::vector<std::unique_ptr<Icon>> kept;
    kept.reserve(items_.size() - static_cast<size_t>(removed));
    for (size_t i = 0; i < items_.size(); ++i)
        if (!duplicate[i]) kept.push_back(std::move(items_[i]));
    items_ = std::move(kept);  // the duplicates are destroyed here
    modified_ = true;
    return removed;
}

}  // namespace tavrin
