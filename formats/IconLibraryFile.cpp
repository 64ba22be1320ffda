#include "IconLibraryFile.h"

#include "IconOutline.h"
#include "IclNameTable.h"
#include "IclWriter.h"
#include "NeModule.h"
#include "PeIconWalker.h"
#include "PeResources.h"
#include "model/AniFile.h"
#include "model/IconList.h"
#include "platform/AsciiText.h"
#include "platform/Error.h"
#include "platform/LibraryWarnings.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>

namespace tavrin {

namespace {

// One icon or cursor group: where its pages lie (a cursor's past the
// hotspot its resource starts with); or an animated cursor resource, read
// whole as an .ani file.
struct FoundGroup {
    GroupPages pages;
    bool cursor = false;
    uint32_t name = 0;  // its resource name, for the order of the groups
    std::optional<FileRange> animation;
};

// What the resource walk of a module found: its icon and cursor groups up
// to the point where the walk failed, if it did, and the names of its name
// table.
struct PeIcons {
    std::vector<FoundGroup> groups;
    std::vector<std::string> tableNames;
    std::exception_ptr failure;  // icons of the groups before it still count
};

constexpr uint64_t kHotspotSize = kCursorHotspotSize;

// The names of the data of the first root entry of type 301, if any.
std::vector<std::string> NameTableOf(const PeResources& module) {
    try {
        const uint64_t root = module.ResourceRoot();
        const uint32_t entries = module.EntryCount(root);
        for (uint32_t i = 0; i < entries; ++i) {
            const ResourceEntry e = module.Entry(root, i);
            if (IsNamedEntry(e.Name) || e.Name != kNameTableType) continue;
            if (const auto name = module.FirstChildEntry(e))
                return ReadNameTable(module.Source(), module.DataPointer(*name));
            break;
        }
    } catch (const ReadError&) {
        // A name table that cannot be found leaves the default names.
    }
    return {};
}

// The groups of one kind in tree order. A cursor image too short to hold
// its hotspot is left out.
std::vector<FoundGroup> WalkGroups(const PeResources& module, GroupTypes types) {
    const bool cursors = types.group == RT_GROUP_CURSOR_CODE;
    const auto damaged = [cursors](uint32_t id, const std::string& why) {
        const std::string kind = cursors ? "cursor group" : "icon group";
        ReportSkippedIcon(id != 0 ? kind + " " + std::to_string(id) : "a named " + kind, why);
    };
    std::vector<FoundGroup> groups;
    PeIconWalker walker(
        module,
        [&](GroupPages&& pages) {
            if (cursors) {
                std::erase_if(pages, [](const FileRange& r) { return r.length <= kHotspotSize; });
                for (FileRange& r : pages) r = {r.offset + kHotspotSize, r.length - kHotspotSize};
            }
            if (!pages.empty()) groups.push_back({std::move(pages), cursors, walker.GroupName(), std::nullopt});
            return false;
        },
        damaged, types);
    walker.Walk(module.ResourceRoot(), 0, 0);
    return groups;
}

// The animated cursor resources, in tree order: where each one's first
// language lies.
std::vector<FoundGroup> WalkAnimatedCursors(const PeResources& module) {
    std::vector<FoundGroup> found;
    const uint64_t root = module.ResourceRoot();
    const uint32_t types = module.EntryCount(root);
    for (uint32_t i = 0; i < types; ++i) {
        const ResourceEntry type = module.Entry(root, i);
        if (IsNamedEntry(type.Name) || type.Name != RT_ANICURSOR_ID) continue;
        const auto names = module.Subdirectory(type);
        if (!names) break;
        const uint32_t count = module.EntryCount(*names);
        for (uint32_t k = 0; k < count; ++k) {
            const ResourceEntry name = module.Entry(*names, k);
            if (!module.FirstChildEntry(name) || module.FirstChildIsDirectory(name)) continue;
            found.push_back({{}, true, name.Name, module.DataRange(name)});
        }
        break;
    }
    return found;
}

// Where a group falls among the others: named groups first, as the tree
// lists them, then by number.
uint64_t OrderKey(const FoundGroup& group) { return IsNamedEntry(group.name) ? 0 : uint64_t(group.name) + 1; }

// Icons, cursors and animated cursors in the order of their names, of one
// name in that order, each kind in its tree order: a module without
// cursors lists its icons as ever, and a library written with cursors
// among its icons (one numbering for all) reads back in its own order.
std::vector<FoundGroup> MergeGroups(std::vector<std::vector<FoundGroup>> kinds) {
    std::vector<FoundGroup> all;
    std::vector<size_t> next(kinds.size(), 0);
    for (;;) {
        std::optional<size_t> pick;
        for (size_t k = 0; k < kinds.size(); ++k)
            if (next[k] < kinds[k].size() &&
                (!pick || OrderKey(kinds[k][next[k]]) < OrderKey(kinds[*pick][next[*pick]])))
                pick = k;
        if (!pick) return all;
        all.push_back(std::move(kinds[*pick][next[*pick]++]));
    }
}

// The cursors of a kind, or none with a warning: the icons were read
// whole, and a broken cursor tree costs the cursors only.
template <typename Walk>
std::vector<FoundGroup> CursorsOrNone(Walk walk) {
    try {
        return walk();
    } catch (const Error& e) {
        ReportSkippedIcon("the cursors", e.what());
    }
    return {};
}

PeIcons FindPeIcons(const PeResources& module) {
    PeIcons found;
    std::vector<FoundGroup> icons;
    try {
        icons = WalkGroups(module, kIconGroups);
    } catch (...) {
        found.failure = std::current_exception();
        found.groups = std::move(icons);
        return found;
    }
    std::vector<std::vector<FoundGroup>> kinds;
    kinds.push_back(std::move(icons));
    kinds.push_back(CursorsOrNone([&] { return WalkGroups(module, kCursorGroups); }));
    kinds.push_back(CursorsOrNone([&] { return WalkAnimatedCursors(module); }));
    found.groups = MergeGroups(std::move(kinds));
    found.tableNames = NameTableOf(module);
    return found;
}

std::vector<FileRange> AllPages(const std::vector<FoundGroup>& groups) {
    std::vector<FileRange> all;
    for (const FoundGroup& group : groups) all.insert(all.end(), group.pages.begin(), group.pages.end());
    return all;
}

// The hotspot of every page of the groups (0,0 for an icon's page), read
// from the 4 bytes before a cursor page.
std::vector<Hotspot> AllHotspots(const ModuleSource& file, const std::vector<FoundGroup>& groups) {
    std::vector<FileRange> places;
    std::vector<size_t> pageOf;
    size_t page = 0;
    for (const FoundGroup& group : groups)
        for (const FileRange& range : group.pages) {
            if (group.cursor) {
                places.push_back({range.offset - kHotspotSize, kHotspotSize});
                pageOf.push_back(page);
            }
            ++page;
        }
    std::vector<Hotspot> hotspots(page);
    file.ReadEach(places, [&](size_t i, std::span<const uint8_t> bytes) {
        const ByteReader r(bytes);
        hotspots[pageOf[i]] = {r.U16(0), r.U16(2)};
    });
    return hotspots;
}

// An animated cursor resource read as an .ani file; null, with a warning,
// when it cannot be.
std::unique_ptr<Icon> ReadAnimatedCursor(const ModuleSource& file, const FoundGroup& group) {
    auto icon = std::make_unique<Icon>();
    try {
        file.ReadEach(std::span(&*group.animation, 1),
                      [&](size_t, std::span<const uint8_t> bytes) { ReadAniStream(bytes, *icon); });
    } catch (const Error& e) {
        const std::string name = IsNamedEntry(group.name) ? "a named one" : std::to_string(group.name);
        ReportSkippedIcon("animated cursor " + name, e.what());
        return nullptr;
    }
    return icon;
}

// Reads the images of the groups and appends one icon per group that has
// at least one good image; returns how many.
int AddIcons(const ModuleSource& file, const std::vector<FoundGroup>& groups, IconList& list) {
    const std::vector<FileRange> all = AllPages(groups);
    const std::vector<Hotspot> hotspots = AllHotspots(file, groups);
    std::vector<Bytes> pages(all.size());
    file.ReadEach(all, [&](size_t i, std::span<const uint8_t> bytes) { pages[i].assign(bytes.begin(), bytes.end()); });
    int count = 0;
    size_t next = 0;
    for (const FoundGroup& group : groups) {
        auto icon = group.animation ? ReadAnimatedCursor(file, group) : std::make_unique<Icon>();
        if (!icon) continue;
        for (size_t p = 0; p < group.pages.size(); ++p, ++next) {
            if (group.cursor)
                icon->AddCursorImage(std::move(pages[next]), hotspots[next]);
            else
                icon->AddImage(std::move(pages[next]));
        }
        if (icon->PageCount() == 0) continue;
        list.Add(std::move(icon));
        ++count;
    }
    return count;
}

// The pages of each group that its icon keeps (the page test and the page
// limit of AddIcons), with their hotspots, from the header of each page only.
template <typename Take>
void ForEachKeptGroup(const ModuleSource& file, const std::vector<FoundGroup>& groups, Take take) {
    const std::vector<FileRange> all = AllPages(groups);
    const std::vector<std::optional<PageHeader>> headers = PageHeads(file, all);
    const std::vector<Hotspot> hotspots = AllHotspots(file, groups);
    size_t next = 0;
    for (const FoundGroup& group : groups) {
        const auto count = group.pages.size();
        std::vector<std::pair<PagePlace, Hotspot>> kept;
        for (size_t p = next; p < next + count; ++p)
            for (const PagePlace& place : KeptPages(std::span(all).subspan(p, 1), std::span(headers).subspan(p, 1)))
                if (kept.size() < size_t(kMaxIconPages)) kept.emplace_back(place, hotspots[p]);
        next += count;
        take(group, kept);
    }
}

// The same icons as AddIcons appends, each page left in the file: only the
// headers (and hotspots) are read.
int AddStoredIcons(const ModuleSource& file, const std::vector<FoundGroup>& groups, IconList& list) {
    const std::shared_ptr<const PageSource> source = file.Pages();
    int count = 0;
    ForEachKeptGroup(file, groups, [&](const FoundGroup& group, const auto& kept) {
        // An animated cursor is read whole: its frames lie in one resource.
        auto icon = group.animation ? ReadAnimatedCursor(file, group) : std::make_unique<Icon>();
        if (!icon) return;
        if (group.cursor && !group.animation) icon->SetKind(IconKind::Cursor);
        for (const auto& [page, hotspot] : kept)
            if (icon->AddStoredImage(source, page.range.offset, page.range.length, page.header) && group.cursor)
                icon->SetPageHotspot(static_cast<uint16_t>(icon->PageCount() - 1), hotspot);
        if (icon->PageCount() == 0) return;
        list.Add(std::move(icon));
        ++count;
    });
    return count;
}

// The same icons as AddIcons gives, from the header of each image only.
std::vector<IconOutline> OutlineIcons(const ModuleSource& file, const std::vector<FoundGroup>& groups) {
    std::vector<IconOutline> icons;
    ForEachKeptGroup(file, groups, [&](const FoundGroup& group, const auto& kept) {
        if (group.animation) {
            IconList read;
            if (auto animated = ReadAnimatedCursor(file, group)) read.Add(std::move(animated));
            if (read.Count() > 0) icons.push_back(OutlineOf(read).front());
            return;
        }
        IconOutline icon;
        if (group.cursor) icon.kind = IconKind::Cursor;
        for (const auto& [page, hotspot] : kept)
            icon.pages.push_back({page.header, page.range.length,
                                  group.cursor ? ClampedHotspot(hotspot, page.header) : std::optional<Hotspot>()});
        if (!icon.pages.empty()) icons.push_back(std::move(icon));
    });
    return icons;
}

}  // namespace

int IconLibraryFile::LoadFromFile(const std::string& fileName, IconList& list) { return Load(fileName, list, false); }

int IconLibraryFile::LoadFromFileLazily(const std::string& fileName, IconList& list) {
    return Load(fileName, list, true);
}

int IconLibraryFile::Load(const std::string& fileName, IconList& list, bool lazily) {
    FileName = fileName;
    // The PE form is read range by range: only the directories, then the
    // images, each copied once into its page (or left in the file, lazily).
    try {
        PeResources module;
        module.OpenModuleResources(fileName);
        return LoadPeIcons(module, list, lazily);
    } catch (const std::exception&) {
        // Whatever stopped the PE reading, the NE form is tried next, and its
        // failure is the one reported.
    }
    return ReadNeFile(list);
}

std::vector<IconOutline> IconLibraryFile::OutlineFromFile(const std::string& fileName) {
    FileName = fileName;
    try {
        PeResources module;
        module.OpenModuleResources(fileName);
        const PeIcons found = FindPeIcons(module);
        if (found.failure) std::rethrow_exception(found.failure);
        std::vector<IconOutline> icons = OutlineIcons(module.Source(), found.groups);
        for (size_t k = 0; k < icons.size(); ++k)
            icons[k].name = CutToPluginTextLength(NewIconName(found.tableNames, k, static_cast<int>(k + 1), FileName));
        return icons;
    } catch (const std::exception&) {
        // As Load: the NE form is tried next.
    }
    IconList list;
    ReadNeFile(list);
    return OutlineOf(list);
}

int IconLibraryFile::ReadNeFile(IconList& list) {
    Bytes bytes;
    // Only a file that starts as a module is read whole; any other fails on
    // its first bytes as it would on all of them.
    const auto module = [](std::span<const uint8_t> head) {
        const ByteReader r(head);
        return r.Has(0, 2) && r.U8(0) == 'M' && r.U8(1) == 'Z';
    };
    try {
        bytes = ReadWholeFileIf(FileName, 2, module);
    } catch (const std::exception&) {
        // Whatever stopped the read, the message names only the file.
        throw FileError(msg::CannotOpenFile(FileName), FileName);
    }
    return ReadNeLibrary(bytes, list);
}

int IconLibraryFile::LoadFromMemory(std::span<const uint8_t> bytes, const std::string& fileName, IconList& list) {
    FileName = fileName;
    try {
        return ReadPeLibrary(bytes, list);
    } catch (const std::exception&) {
        // As Load: the NE form is tried next.
    }
    return ReadNeLibrary(bytes, list);
}

int IconLibraryFile::ReadPeLibrary(std::span<const uint8_t> bytes, IconList& list) {
    return NamingFile(FileName, [&] {
        PeResources module;
        module.OpenModuleResources(bytes);
        return LoadPeIcons(module, list);
    });
}

int IconLibraryFile::LoadPeIcons(const PeResources& module, IconList& list, bool lazily) {
    const PeIcons found = FindPeIcons(module);
    const ModuleSource& file = module.Source();
    const int count =
        lazily && file.Pages() ? AddStoredIcons(file, found.groups, list) : AddIcons(file, found.groups, list);
    if (found.failure) std::rethrow_exception(found.failure);  // the icons before it stay
    NameNewIcons(list, list.Count() - count, found.tableNames, FileName);
    return count;
}

int IconLibraryFile::ReadNeLibrary(std::span<const uint8_t> bytes, IconList& list) {
    return NamingFile(FileName, [&] {
        const ByteReader file(bytes);
        const NeModule module = OpenNeModule(file);
        const int count = ReadNeIcons(file, module, list);
        const int first = list.Count() - count;
        const auto names = module.residentNames ? ReadNameTable(MemorySource(file), *module.residentNames)
                                                : std::vector<std::string>();
        NameNewIcons(list, first, names, FileName);
        return count;
    });
}

Bytes IconLibraryFile::LibraryImage(const IconList& list) {
    NameList = NameTableEntries(list);
    return IclFileImage(list, NameTableBytes(NameList), DayNumber(Today()));
}

void IconLibraryFile::SaveToFile(const std::string& fileName, const IconList& list) {
    NamingFile(fileName, [&] {
        NameList = NameTableEntries(list);
        const IclFileParts parts = IclFile(list, NameTableBytes(NameList), DayNumber(Today()));
        WriteFileAtomically(fileName, parts.Pieces());
    });
}

}  // namespace tavrin
