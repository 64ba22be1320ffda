#pragma once
// IconList: the icons of one library, in library order, owned by the list.

#include "Icon.h"

#include <memory>
#include <string>
#include <vector>

namespace tavrin {

class IconList {
public:
    IconList() = default;
    IconList(const IconList&) = delete;
    IconList& operator=(const IconList&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }
    // The icon itself; an index out of range raises IndexError.
    Icon& operator[](int index) const;

    void Add(std::unique_ptr<Icon> icon);
    // Moves every icon of from to the end of this list, in their order.
    void AppendAll(IconList& from);
    void Delete(int index);
    void Clear();
    // Takes the icon at index out of the list without destroying it.
    std::unique_ptr<Icon> Extract(int index);
    // Moves every icon of other, in its order, to the end of this list.
    void TakeAll(IconList& other);

    // The list's own flag, or any icon's.
    bool Modified() const;
    // Writing False also clears every icon's flag (after a save).
    void SetModified(bool value);

    // Removes every icon that is SameAs an earlier one and says how many
    // went; the first of each group survives in its place and the survivors
    // keep their order. A page that cannot be read from its file raises, as
    // Icon::Page does, and leaves the list as it was.
    int EliminateDuplicates();

private:
    // Raises IndexError for an index out of range.
    void RequireIndex(int index) const;

    std::vector<std::unique_ptr<Icon>> items_;
    bool modified_ = false;
};

}  // namespace tavrin
