#include "uICL.h"

#include "GroupDirectory.h"
#include "IclNameTable.h"
#include "IclWriter.h"
#include "NeModule.h"
#include "UResourceFunction.h"
#include "model/uIconList.h"
#include "platform/CopyBudget.h"
#include "platform/SafeFile.h"

#include <memory>
#include <new>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace {

// The deepest directory level a resource tree has: type, name, language.
constexpr int kDeepestLevel = 2;

// Walks a module's resource tree, collecting icon images by ID and turning
// each icon group into an icon appended to the list.
class PeIconWalker {
public:
    PeIconWalker(const TModuleResources& module, TKxIconList& list)
        : module_(module), list_(list), budget_(module.View().Size()) {}

    int count = 0;

    void Walk(uint64_t directory, int code, int level) {
        // Guards against cycles and trees deeper than the format allows.
        if (level > kDeepestLevel || !visited_.insert(directory).second) return;
        const uint32_t entries = module_.EntryCount(directory);
        for (uint32_t i = 0; i < entries; ++i) {
            const TResourceEntry e = module_.Entry(directory, i);
            const int entryCode = TModuleResources::EntryTypeCode(e, level == 0, code);
            // The first image of each ID is the one groups refer to.
            if (entryCode == RT_ICON_CODE && level > 0 && !IsNameEntry(e.Name))
                imagesById_.try_emplace(e.Name, e);
            if (module_.FirstChildIsDirectory(e))
                Walk(*module_.Subdirectory(e), entryCode, level + 1);
            else if (entryCode == RT_GROUP_ICON_CODE && module_.FirstChildEntry(e))
                AddGroup(e);
        }
    }

private:
    void AddGroup(const TResourceEntry& group) {
        auto icon = std::make_unique<TKxIcon>();
        for (const GroupEntry& entry : ReadGroupDirectory(module_.View(), module_.DataPointer(group))) {
            const auto image = imagesById_.find(entry.id);
            if (image == imagesById_.end()) continue;
            try {
                const std::span<const uint8_t> data = module_.Data(image->second);
                budget_.Spend(data.size());
                icon->AddImage(data);
            } catch (const ReadError&) {
                // An image that cannot be read is left out of its icon.
            }
        }
        if (icon->PageCount() == 0) return;
        list_.Add(std::move(icon));
        ++count;
    }

    const TModuleResources& module_;
    TKxIconList& list_;
    std::unordered_map<uint32_t, TResourceEntry> imagesById_;
    std::unordered_set<uint64_t> visited_;
    TCopyBudget budget_;
};

// Names icons from the data of the first root entry of type 301.
void NameFromNameTable(const TModuleResources& module, TKxIconList& list, int first) {
    try {
        const uint64_t root = module.ResourceRoot();
        const uint32_t entries = module.EntryCount(root);
        for (uint32_t i = 0; i < entries; ++i) {
            const TResourceEntry e = module.Entry(root, i);
            if (IsNameEntry(e.Name) || e.Name != kNameTableType) continue;
            if (const auto name = module.FirstChildEntry(e))
                ParseNameTable(module.View(), module.DataPointer(*name), list, first);
            return;
        }
    } catch (const ReadError&) {
        // A name table that cannot be found leaves the default names.
    }
}

// Runs work; any failure becomes the message in error and a False result.
template <class Work>
bool Guarded(std::string& error, Work&& work) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        error = "Out of memory.";
    } catch (const std::exception& e) {
        error = e.what();
    }
    return false;
}

}  // namespace

bool TKxIcl::LoadFromFile(const std::string& fileName, TKxIconList& list, int& count) {
    Bytes bytes;
    std::string error;
    if (!ReadWholeFile(fileName, bytes, error)) {
        // Both readers would fail to open it; the NE reader's message wins.
        FileName = fileName;
        count = 0;
        LastError = "Cannot open file: " + fileName;
        return false;
    }
    return LoadFromMemory(bytes, fileName, list, count);
}

bool TKxIcl::LoadFromMemory(std::span<const uint8_t> bytes, const std::string& fileName, TKxIconList& list,
                            int& count) {
    FileName = fileName;
    return ReadPeLibrary(bytes, list, count) || ReadNeLibrary(bytes, list, count);
}

bool TKxIcl::ReadPeLibrary(std::span<const uint8_t> bytes, TKxIconList& list, int& count) {
    count = 0;
    return Guarded(LastError, [&] {
        TModuleResources module;
        const uint64_t root = module.OpenModuleResources(bytes);
        PeIconWalker walker(module, list);
        try {
            walker.Walk(root, 0, 0);
        } catch (...) {
            count = walker.count;  // icons appended before the failure stay
            throw;
        }
        count = walker.count;
        const int first = list.Count() - count;
        NameFromNameTable(module, list, first);
        GiveDefaultNames(list, first, FileName);
        return true;
    });
}

bool TKxIcl::ReadNeLibrary(std::span<const uint8_t> bytes, TKxIconList& list, int& count) {
    count = 0;
    return Guarded(LastError, [&] {
        const ByteReader file(bytes);
        const NeModule module = OpenNeModule(file);
        count = ReadNeIcons(file, module, list);
        const int first = list.Count() - count;
        if (module.residentNames) ParseNameTable(file, *module.residentNames, list, first);
        GiveDefaultNames(list, first, FileName);
        return true;
    });
}

Bytes TKxIcl::LibraryImage(const TKxIconList& list) {
    NameList = NameTableEntries(list);
    return IclFileImage(list, NameTableBytes(NameList), DayNumber(Today()));
}

bool TKxIcl::SaveToFile(const std::string& fileName, const TKxIconList& list) {
    return Guarded(LastError, [&] {
        NameList = NameTableEntries(list);
        const IclFileParts parts = IclFile(list, NameTableBytes(NameList), DayNumber(Today()));
        return WriteFileAtomically(fileName, parts.Pieces(), LastError);
    });
}
