/*
 * Lists the icon groups of a program and puts an icon into one of them, working on a resource tree
 * read from the program's PE image. Both public paths first refuse a tree in which any group, in
 * any language, names an image the program lacks, so later image lookups always succeed.
 * PutIconIntoProgram chooses or adds a group, drops the images only that group named, and stores
 * the icon's pages under the lowest free run of IDs. It then writes the new group directory and
 * rebuilds the program around the changed tree. The file variant reads the whole file, attaches
 * the file's name to errors and writes the result out.
 */
#include "ProgramIcons.h"

#include "GroupDirectory.h"
#include "PeImage.h"
#include "PeResources.h"
#include "ResourcePlacement.h"
#include "ResourceTree.h"
#include "model/Icon.h"
#include "platform/AsciiText.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"

#include <algorithm>
#include <set>
#include <unordered_map>

namespace tavrin {

namespace {

using Resource = ResourceTree::Resource;
using Language = ResourceTree::Language;

// Group directory entries hold 16-bit image IDs, so neither new image IDs nor new group IDs may go
// above this.
constexpr uint32_t kLargestIconId = 0xFFFF;

// The image IDs a group directory names, in its order.
std::vector<uint16_t> ImageIds(const Language& group) {
    // The group's data is read as a standalone source whose range is the whole data.
    const MemorySource source(group.Data());
    std::vector<uint16_t> ids;
    try {
        for (const GroupEntry& entry : ReadGroupDirectory(source, {0, source.Size()})) ids.push_back(entry.id);
    } catch (const ReadError&) {
        // A damaged group directory becomes a program-level damage error; the read offset is not
        // kept.
        throw Error(msg::kProgramResourcesDamaged);
    }
    return ids;
}

// The program's images by ID, so that checking thousands of groups looks
// each image up once instead of walking every image for it.
class ImageIndex {
public:
    // Images named by a string are skipped, because group directories name images only by number.
    explicit ImageIndex(ResourceTree& tree) {
        if (ResourceTree::Type* images = tree.FindType(RT_ICON_CODE))
            for (Resource& image : images->resources)
                if (!image.name.named) byId_.emplace(image.name.id, &image);  // the first of a repeated ID wins
    }

    // The image with id in the group's language, or in its first language.
    const Language* Find(uint16_t id, uint32_t language) const {
        const auto found = byId_.find(id);
        // A resource that has no language at all counts as missing.
        if (found == byId_.end() || found->second->languages.empty()) return nullptr;
        const std::vector<Language>& languages = found->second->languages;
        const auto same =
            std::find_if(languages.begin(), languages.end(), [&](const Language& l) { return l.id == language; });
        // For example, a group in language 9 that names an image existing only in language 7 gets
        // that language-7 copy.
        return same != languages.end() ? &*same : &languages.front();
    }

private:
    // These are pointers into the tree's image list, so an index is built and used only before
    // that list changes.
    std::unordered_map<uint32_t, Resource*> byId_;
};

// Every group that has data, in resource order.
std::vector<Resource*> IconGroups(ResourceTree& tree) {
    // Groups without any language are skipped, so callers may take languages.front() of every
    // group returned.
    std::vector<Resource*> groups;
    if (ResourceTree::Type* type = tree.FindType(RT_GROUP_ICON_CODE))
        for (Resource& group : type->resources)
            if (!group.languages.empty()) groups.push_back(&group);
    return groups;
}

// Throws when a group, in any language, names an image the program lacks.
void CheckGroupsHaveTheirImages(ResourceTree& tree) {
    const ImageIndex images(tree);
    for (Resource* group : IconGroups(tree))
        for (const Language& language : group->languages)
            for (uint16_t id : ImageIds(language))
                if (!images.Find(id, language.id)) throw Error(msg::ProgramGroupMissingImage(group->name.Label(), id));
}

IconGroupTarget TargetOf(const ResourceName& name) {
    // A named group's target carries its label and ID 0; a numbered one carries its ID cut to 16
    // bits.
    if (name.named) return {IconGroupTarget::Kind::Name, 0, name.Label()};
    return {IconGroupTarget::Kind::Id, static_cast<uint16_t>(name.id), {}};
}

// The group target names; nullptr when a new group is to be added.
Resource* ChosenGroup(ResourceTree& tree, const IconGroupTarget& target) {
    const std::vector<Resource*> groups = IconGroups(tree);
    const auto matches = [&](const Resource* group) {
        // An Id target matches only numbered groups, and a Name target matches only named groups,
        // ignoring ASCII letter case.
        if (target.kind == IconGroupTarget::Kind::Id) return !group->name.named && group->name.id == target.id;
        return group->name.named && EqualsIgnoringAsciiCase(group->name.Label(), target.name);
    };
    switch (target.kind) {
        case IconGroupTarget::Kind::FirstGroup:
            // With no groups, FirstGroup yields nullptr, so the caller adds a new group.
            return groups.empty() ? nullptr : groups.front();
        case IconGroupTarget::Kind::Add:
            return nullptr;
        case IconGroupTarget::Kind::Id:
        case IconGroupTarget::Kind::Name:
            break;
    }
    const auto found = std::find_if(groups.begin(), groups.end(), matches);
    if (found != groups.end()) return *found;
    // An Id or Name target that matches no group is refused instead of becoming a new group.
    throw Error(
        msg::ProgramHasNoIconGroup(target.kind == IconGroupTarget::Kind::Id ? std::to_string(target.id) : target.name));
}

// The image IDs every group names, leaving out one group's directory.
std::set<uint32_t> NamedImages(ResourceTree& tree, const Language* except) {
    std::set<uint32_t> named;
    for (Resource* group : IconGroups(tree))
        for (const Language& language : group->languages)
            if (&language != except)
                for (uint16_t id : ImageIds(language)) named.insert(id);
    return named;
}

// Removes the images of the replaced directory that no other group names.
void DropUnnamedImages(ResourceTree& tree, const std::vector<uint16_t>& replaced, const std::set<uint32_t>& named) {
    ResourceTree::Type* images = tree.FindType(RT_ICON_CODE);
    if (!images) return;
    std::erase_if(images->resources, [&](const Resource& image) {
        // An image is dropped only when it is numbered, listed in the replaced directory and named
        // by no other directory. Images that no group names at all are kept.
        return !image.name.named && !named.contains(image.name.id) &&
               std::find(replaced.begin(), replaced.end(), image.name.id) != replaced.end();
    });
}

// The first of count consecutive image IDs that neither an image nor a
// group's directory uses.
uint16_t FreeImageIds(ResourceTree& tree, std::set<uint32_t> used, int count) {
    for (const Resource& image : tree.TypeWithId(RT_ICON_CODE).resources)
        if (!image.name.named) used.insert(image.name.id);
    // The set is ascending, so first only moves forward. For example, with used {1, 2, 5} and
    // count 3, first goes 1→2→3, then 5 lies inside 3..5 and pushes first to 6, and the result is
    // 6.
    uint32_t first = 1;
    for (uint32_t id : used) {
        if (id >= first + static_cast<uint32_t>(count)) break;
        if (id >= first) first = id + 1;
    }
    // For example, first 65534 with count 3 reaches 65536 and is refused.
    if (first + static_cast<uint32_t>(count) - 1 > kLargestIconId) throw Error(msg::kProgramNoFreeIconIds);
    return static_cast<uint16_t>(first);
}

// The lowest numeric group ID not taken.
uint32_t FreeGroupId(const ResourceTree::Type& groups) {
    std::set<uint32_t> used;
    for (const Resource& group : groups.resources)
        if (!group.name.named) used.insert(group.name.id);
    // The search starts at 1; groups named by a string take no number.
    uint32_t id = 1;
    while (used.contains(id)) ++id;
    if (id > kLargestIconId) throw Error(msg::kProgramNoFreeIconIds);
    return id;
}

// Adds an empty group in the language of the program's first group.
Resource& AddGroup(ResourceTree& tree) {
    const std::vector<Resource*> groups = IconGroups(tree);
    // A new group takes the first language of the first existing group, or 0 when the program has
    // none.
    const uint32_t language = groups.empty() ? 0 : groups.front()->languages.front().id;
    ResourceTree::Type& type = tree.TypeWithId(RT_GROUP_ICON_CODE);
    return type.Add({ResourceName::Id(FreeGroupId(type)), {}, {Language{language, 0, 0, {}, {}}}});
}

ResourceTree ReadCheckedTree(const PeImage& image) {
    ResourceTree tree = ResourceTree::Read(image);
    CheckGroupsHaveTheirImages(tree);
    return tree;
}

}  // namespace

std::vector<ProgramIconGroup> ListProgramIconGroups(std::span<const uint8_t> program) {
    // A malformed image is refused here, before any resource is read.
    const PeImage image(program);
    ResourceTree tree = ReadCheckedTree(image);
    const ImageIndex images(tree);
    std::vector<ProgramIconGroup> list;
    for (Resource* group : IconGroups(tree)) {
        // Only each group's first language is listed.
        const Language& directory = group->languages.front();
        ProgramIconGroup item{TargetOf(group->name), group->name.Label(), static_cast<uint16_t>(directory.id), {}};
        for (uint16_t id : ImageIds(directory)) {
            // Find cannot return null here, because ReadCheckedTree has checked every language's
            // images.
            const auto page = images.Find(id, directory.id)->Data();
            item.pages.emplace_back(page.begin(), page.end());
        }
        list.push_back(std::move(item));
    }
    return list;
}

Bytes PutIconIntoProgram(std::span<const uint8_t> program, const Icon& icon, const IconGroupTarget& target,
                         SignaturePolicy policy, PutIconResult* result) {
    // An icon without pages is refused before the program is parsed.
    if (icon.PageCount() == 0) throw Error(msg::kIconHasNoImages);
    icon.RequireUsablePages();
    const PeImage image(program);
    // A certificate directory of nonzero size counts as a signature.
    const bool isSigned = image.Directory(kCertificateDirectoryIndex).size != 0;
    // Under any other policy a signed program goes ahead, and isSigned is passed on to the
    // rebuild.
    if (isSigned && policy == SignaturePolicy::Refuse) throw SignedProgramError(msg::kProgramSigned);
    ResourceTree tree = ReadCheckedTree(image);

    // Both types exist before any pointer into the tree is taken.
    tree.TypeWithId(RT_ICON_CODE);
    tree.TypeWithId(RT_GROUP_ICON_CODE);
    // nullptr means a group is to be added, either by request or because the program has none.
    Resource* group = ChosenGroup(tree, target);
    const bool added = group == nullptr;
    if (added) group = &AddGroup(tree);
    // Only the group's first language is replaced; its other languages keep their directories.
    Language& directory = group->languages.front();

    // A new group has no old images to replace.
    const std::vector<uint16_t> replaced = added ? std::vector<uint16_t>() : ImageIds(directory);
    // The replaced directory is left out of named, so its images and IDs become free unless
    // another directory still names them.
    const std::set<uint32_t> named = NamedImages(tree, &directory);
    DropUnnamedImages(tree, replaced, named);
    // named is passed by copy, so the image IDs FreeImageIds adds do not change it.
    const uint16_t firstId = FreeImageIds(tree, named, icon.PageCount());
    // The image type is looked up again after DropUnnamedImages has erased images from its list.
    ResourceTree::Type& images = tree.TypeWithId(RT_ICON_CODE);
    for (int i = 0; i < icon.PageCount(); ++i) {
        // Page i becomes image firstId + i, in the directory's language.
        const Bytes& page = icon.Page(static_cast<uint16_t>(i));
        images.Add(
            {ResourceName::Id(firstId + static_cast<uint32_t>(i)), {}, {Language{directory.id, 0, 0, {}, page}}});
    }
    // A fresh, empty owned buffer replaces any earlier one; PutGroupDirectory writes into it and
    // receives firstId, the ID the first page was stored under.
    directory.owned.emplace();
    PutGroupDirectory(*directory.owned, icon, firstId);

    RebuiltProgram rebuilt = WithResourceTree(image, tree, isSigned);
    // The result is filled only when the caller passed somewhere to put it.
    if (result) *result = {group->name.Label(), added, isSigned, rebuilt.movedToNewSection};
    return std::move(rebuilt.file);
}

PutIconResult PutIconIntoProgramFile(const std::string& program, const std::string& out, const Icon& icon,
                                     const IconGroupTarget& target, SignaturePolicy policy) {
    // The whole program is read up front, and nothing is written when PutIconIntoProgram raises.
    const Bytes bytes = ReadWholeFile(program);
    PutIconResult result;
    Bytes changed;
    try {
        changed = PutIconIntoProgram(bytes, icon, target, policy, &result);
    } catch (const FileError&) {
        throw;
    } catch (const SignedProgramError& e) {
        throw SignedProgramError(e.what(), program);
    } catch (const Error& e) {
        throw Error(e.what(), program);
    }
    WriteFileAtomically(out, changed);
    return result;
}

}  // namespace tavrin
