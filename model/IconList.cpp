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
    items_.insert(items_.end(), std::make_move_iterator(from.items_.begin()), std::make_move_iterator(from.items_.end()));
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

bool IconList::EliminateDuplicates(int& removed) {
    removed = 0;
    // Equality is byte equality, so comparing each icon with the first
    // survivor of its hash bucket finds exactly the icons the pairwise scan
    // would remove, in linear time.
    std::unordered_multimap<uint64_t, const Icon*> survivors;
    survivors.reserve(items_.size());
    std::vector<std::unique_ptr<Icon>> kept;
    kept.reserve(items_.size());
    for (auto& icon : items_) {
        const uint64_t hash = ContentHash(*icon);
        const auto [first, last] = survivors.equal_range(hash);
        const bool duplicate = std::any_of(first, last, [&](const auto& s) { return s.second->SameAs(*icon); });
        if (duplicate) {
            ++removed;
            continue;  // destroyed when items_ is replaced
        }
        survivors.emplace(hash, icon.get());
        kept.push_back(std::move(icon));
    }
    items_ = std::move(kept);
    if (removed > 0) modified_ = true;
    return true;
}

}  // namespace tavrin
