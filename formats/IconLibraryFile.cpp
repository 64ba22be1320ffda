#include "IconLibraryFile.h"

#include "IconOutline.h"
#include "IclNameTable.h"
#include "IclWriter.h"
#include "NeModule.h"
#include "PeIconWalker.h"
#include "PeResources.h"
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

// What the resource walk of a module found: its icon groups up to the
// point where the walk failed, if it did, and the names of its name table.
struct PeIcons {
    std::vector<GroupPages> groups;
    std::vector<std::string> tableNames;
    std::exception_ptr failure;  // icons of the groups before it still count
};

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

PeIcons FindPeIcons(const PeResources& module) {
    PeIcons found;
    try {
        const auto damaged = [](uint32_t id, const std::string& why) {
            ReportSkippedIcon(id != 0 ? "icon group " + std::to_string(id) : "a named icon group", why);
        };
        PeIconWalker(
            module,
            [&](GroupPages&& group) {
                found.groups.push_back(std::move(group));
                return false;
            },
            damaged)
            .Walk(module.ResourceRoot(), 0, 0);
    } catch (...) {
        found.failure = std::current_exception();
        return found;
    }
    found.tableNames = NameTableOf(module);
    return found;
}

std::vector<FileRange> AllPages(const std::vector<GroupPages>& groups) {
    std::vector<FileRange> all;
    for (const GroupPages& group : groups) all.insert(all.end(), group.begin(), group.end());
    return all;
}

// Reads the images of the groups and appends one icon per group that has
// at least one good image; returns how many.
int AddIcons(const ModuleSource& file, const std::vector<GroupPages>& groups, IconList& list) {
    const std::vector<FileRange> all = AllPages(groups);
    std::vector<Bytes> pages(all.size());
    file.ReadEach(all, [&](size_t i, std::span<const uint8_t> bytes) { pages[i].assign(bytes.begin(), bytes.end()); });
    int count = 0;
    size_t next = 0;
    for (const GroupPages& group : groups) {
        auto icon = std::make_unique<Icon>();
        for (size_t p = 0; p < group.size(); ++p) icon->AddImage(std::move(pages[next++]));
        if (icon->PageCount() == 0) continue;
        list.Add(std::move(icon));
        ++count;
    }
    return count;
}

// The same icons as AddIcons appends, each page left in the file: only the
// headers are read. The page test and the page limit are those of AddIcons.
int AddStoredIcons(const ModuleSource& file, const std::vector<GroupPages>& groups, IconList& list) {
    const std::shared_ptr<const PageSource> pages = file.Pages();
    const std::vector<FileRange> all = AllPages(groups);
    const std::vector<std::optional<PageHeader>> headers = PageHeads(file, all);
    int count = 0;
    size_t next = 0;
    for (const GroupPages& group : groups) {
        auto icon = std::make_unique<Icon>();
        for (const PagePlace& page :
             KeptPages(std::span(all).subspan(next, group.size()), std::span(headers).subspan(next, group.size())))
            icon->AddStoredImage(pages, page.range.offset, page.range.length, page.header);
        next += group.size();
        if (icon->PageCount() == 0) continue;
        list.Add(std::move(icon));
        ++count;
    }
    return count;
}

// The same icons as AddIcons gives, from the header of each image only.
std::vector<IconOutline> OutlineIcons(const ModuleSource& file, const std::vector<GroupPages>& groups) {
    const std::vector<FileRange> all = AllPages(groups);
    const std::vector<std::optional<PageHeader>> headers = PageHeads(file, all);
    std::vector<IconOutline> icons;
    size_t next = 0;
    for (const GroupPages& group : groups) {
        IconOutline icon;
        for (const PagePlace& page :
             KeptPages(std::span(all).subspan(next, group.size()), std::span(headers).subspan(next, group.size())))
            icon.pages.push_back({page.header, page.range.length});
        next += group.size();
        if (!icon.pages.empty()) icons.push_back(std::move(icon));
    }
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
