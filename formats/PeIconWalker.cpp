#include "PeIconWalker.h"

#include <algorithm>

namespace tavrin {

namespace {

// The deepest directory level a resource tree has: type, name, language.
constexpr int kDeepestLevel = 2;
// Enough of a page to read its header fields, DIB or PNG.
constexpr uint64_t kPageHeadSize = 64;

}  // namespace

void PeIconWalker::Walk(uint64_t directory, int code, int level) {
    // Guards against cycles and trees deeper than the format allows.
    if (level > kDeepestLevel || !visited_.insert(directory).second) return;
    const uint32_t entries = module_.EntryCount(directory);
    if (level > 0) {
        for (uint32_t i = 0; i < entries && !done_; ++i) Visit(module_.Entry(directory, i), code, level);
        return;
    }
    // A group finds its images wherever the tree lists them: the icons'
    // types are walked first, so that a tree out of the format's order,
    // its groups before its images, loses no group.
    for (const bool icons : {true, false})
        for (uint32_t i = 0; i < entries && !done_; ++i) {
            const ResourceEntry e = module_.Entry(directory, i);
            if ((PeResources::EntryTypeCode(e, true, 0) == types_.image) == icons) Visit(e, 0, 0);
        }
}

void PeIconWalker::Visit(const ResourceEntry& e, int code, int level) {
    const int entryCode = PeResources::EntryTypeCode(e, level == 0, code);
    // The first image of each ID is the one groups refer to.
    if (entryCode == types_.image && level > 0 && !IsNamedEntry(e.Name)) imagesById_.try_emplace(e.Name, e);
    if (level == 1) groupName_ = e.Name;
    if (module_.FirstChildIsDirectory(e))
        Walk(*module_.Subdirectory(e), entryCode, level + 1);
    else if (entryCode == types_.group && module_.FirstChildEntry(e))
        AddGroup(e);
}

std::vector<GroupEntry> PeIconWalker::GroupDirectory(const ResourceEntry& group) {
    try {
        return ReadGroupDirectory(module_.Source(), {module_.DataPointer(group), module_.DataSize(group)});
    } catch (const ReadError& e) {
        if (damaged_) damaged_(IsNamedEntry(groupName_) ? 0 : groupName_, e.what());
        return {};
    }
}

void PeIconWalker::AddGroup(const ResourceEntry& group) {
    GroupPages pages;
    for (const GroupEntry& entry : GroupDirectory(group)) {
        const auto image = imagesById_.find(entry.id);
        if (image == imagesById_.end()) continue;
        try {
            const FileRange range = module_.DataRange(image->second);
            // Every mention becomes a copy of its own (or a record of one).
            budget_.Spend(std::max<uint64_t>(range.length, sizeof(FileRange)));
            pages.push_back(range);
        } catch (const ReadError&) {
            // An image that cannot be read is left out of its icon.
        }
    }
    if (!pages.empty()) done_ = sink_(std::move(pages));
}

std::vector<std::optional<PageHeader>> PageHeads(const ModuleSource& file, std::span<const FileRange> pages) {
    std::vector<FileRange> heads(pages.begin(), pages.end());
    for (FileRange& head : heads) head.length = std::min(head.length, kPageHeadSize);
    std::vector<std::optional<PageHeader>> headers(heads.size());
    file.ReadEach(heads, [&](size_t i, std::span<const uint8_t> bytes) { headers[i] = ReadPageHeader(bytes); });
    return headers;
}

std::vector<PagePlace> KeptPages(std::span<const FileRange> pages, std::span<const std::optional<PageHeader>> headers) {
    std::vector<PagePlace> kept;
    for (size_t p = 0; p < pages.size(); ++p) {
        const auto& header = headers[p];
        if (!header || !header->Acceptable() || kept.size() >= size_t(kMaxIconPages)) continue;
        kept.push_back({*header, pages[p]});
    }
    return kept;
}

void FindPeIcon(const PeResources& module, const IconPlaceTaker& take) {
    // The walk stops at the group taken: later groups' directories and
    // every page are left unread.
    PeIconWalker(module, [&](GroupPages&& group) {
        const std::vector<PagePlace> kept = KeptPages(group, PageHeads(module.Source(), group));
        return !kept.empty() && take(kept);
    }).Walk(module.ResourceRoot(), 0, 0);
}

}  // namespace tavrin
