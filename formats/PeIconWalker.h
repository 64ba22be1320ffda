#pragma once
// Where the icons of a PE module lie: a walk of its resource tree that
// collects icon images by ID and, group by group, where the images each
// icon group names lie, reading only the directories. The library reader
// lists every icon this way; the thumbnailer stops at the first.

#include "GroupDirectory.h"
#include "ModuleSource.h"
#include "PeResources.h"
#include "platform/CopyBudget.h"
#include "platform/PageHeader.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tavrin {

// Where the images of one icon group lie, in group order.
using GroupPages = std::vector<FileRange>;

// The resource types of the images and groups a walk collects: icons, or
// cursors (whose images start with their 4-byte hotspot).
struct GroupTypes {
    int image = RT_ICON_CODE;
    int group = RT_GROUP_ICON_CODE;
};
inline constexpr GroupTypes kIconGroups{RT_ICON_CODE, RT_GROUP_ICON_CODE};
inline constexpr GroupTypes kCursorGroups{RT_CURSOR_CODE, RT_GROUP_CURSOR_CODE};

class PeIconWalker {
public:
    // Takes one group's pages; true ends the walk.
    using GroupSink = std::function<bool(GroupPages&&)>;
    // Hears of a group left out because its directory cannot be read: the
    // group's number (0 for a group named by a string) and why.
    using DamagedGroup = std::function<void(uint32_t id, const std::string& why)>;

    PeIconWalker(const PeResources& module, GroupSink sink, DamagedGroup damaged = {}, GroupTypes types = kIconGroups)
        : module_(module),
          sink_(std::move(sink)),
          damaged_(std::move(damaged)),
          types_(types),
          budget_(module.Source().Size()) {}

    // Walks the directory at a file offset (the root: code 0, level 0) and
    // hands every icon group with at least one image to the sink, in tree
    // order; a group's images are found wherever the tree lists them. A
    // group whose directory cannot be read is left out, and the others kept.
    // Raises ReadError (or the copy budget's Error) where the tree is
    // broken; the groups before have been handed over by then.
    void Walk(uint64_t directory, int code, int level);
    // The name of the group being handed to the sink (a number, or a
    // string's entry with its high bit set).
    uint32_t GroupName() const { return groupName_; }

private:
    // Walks below e, an entry of a directory at level, or takes e as an
    // image or a group.
    void Visit(const ResourceEntry& e, int code, int level);
    void AddGroup(const ResourceEntry& group);
    std::vector<GroupEntry> GroupDirectory(const ResourceEntry& group);

    const PeResources& module_;
    GroupSink sink_;
    DamagedGroup damaged_;
    GroupTypes types_;
    uint32_t groupName_ = 0;  // of the group whose languages are being walked
    bool done_ = false;
    std::unordered_map<uint32_t, ResourceEntry> imagesById_;
    std::unordered_set<uint64_t> visited_;
    CopyBudget budget_;
};

// One page of a module's icon: its header and where its bytes lie.
struct PagePlace {
    PageHeader header;
    FileRange range;
};

// The header of each page, read from its first bytes only; nothing for a
// page too short to hold one.
std::vector<std::optional<PageHeader>> PageHeads(const ModuleSource& file, std::span<const FileRange> pages);

// The pages of one group that its icon keeps, in order: the page test and
// the page limit of Icon::AddImage.
std::vector<PagePlace> KeptPages(std::span<const FileRange> pages, std::span<const std::optional<PageHeader>> headers);

// Takes the pages of one icon; true when the search is over.
using IconPlaceTaker = std::function<bool(std::span<const PagePlace>)>;

// Hands take the icons of a PE module one by one, in the order the library
// reader lists them, as the pages each keeps (at least one), until take
// returns true. Only the resource directories and the pages' headers are
// read, and only as far as the walk gets: a file manager's thumbnail needs
// the first icon of a module, not all of it. Raises what the walk raises
// when it fails before take is done.
void FindPeIcon(const PeResources& module, const IconPlaceTaker& take);

}  // namespace tavrin
