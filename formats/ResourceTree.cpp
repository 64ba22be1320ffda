#include "ResourceTree.h"

#include "PeImage.h"
#include "PeResources.h"
#include "platform/CopyBudget.h"
#include "platform/Messages.h"

#include <QString>

#include <algorithm>
#include <set>
#include <utility>
#include <unordered_set>

namespace tavrin {

namespace {

constexpr uint64_t kDataAlignment = 8;

// Reads the directory tables below the root; offsets in the tables are
// relative to the root, data addresses relative to the image.
class TreeReader {
public:
    TreeReader(const PeImage& image, ByteReader section)
        : image_(image), section_(section), budget_(image.Reader().Size()) {}

    ResourceTree Root() {
        ResourceTree tree;
        tree.header = Header(0);
        for (const Entry& e : Entries(0)) tree.types.push_back({e.name, Header(e.directory), Resources(e.directory)});
        return tree;
    }

private:
    struct Entry {
        ResourceName name;
        uint32_t offset = 0;     // of the data entry
        uint32_t directory = 0;  // of the subdirectory
    };

    // The entries of the directory at offset; each must lead to a
    // subdirectory when directories is true, else to a data entry.
    std::vector<Entry> Entries(uint32_t offset, bool directories = true) {
        // Each table is read once: a second visit means a loop or a shared
        // table, and copying a shared one could multiply the tree.
        if (!visited_.insert(offset).second) throw Error(msg::kProgramResourcesDamaged);
        const uint32_t count = uint32_t(section_.U16(offset + 12)) + section_.U16(offset + 14);
        const ByteReader table =
            section_.Sub(uint64_t(offset) + kResourceDirectorySize, uint64_t(count) * kResourceEntrySize);
        std::vector<Entry> entries;
        // Windows finds an entry by searching a table by halves: a name that
        // appears twice (a second table of icon groups, say) makes which one
        // counts a matter of chance, and a rebuilt tree would keep both.
        std::set<std::pair<uint32_t, std::u16string>> names;
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t name = table.U32(uint64_t(i) * kResourceEntrySize);
            const uint32_t target = table.U32(uint64_t(i) * kResourceEntrySize + 4);
            if (IsSubdirectory(target) != directories) throw Error(msg::kProgramResourcesDamaged);
            ResourceName read = NameOf(name);
            if (!names.emplace(read.named ? 0x80000000u : read.id, read.text).second)
                throw Error(msg::kProgramResourcesDamaged);
            entries.push_back({std::move(read), EntryOffset(target), EntryOffset(target)});
        }
        return entries;
    }

    ResourceName NameOf(uint32_t field) const {
        if (!IsNamedEntry(field)) return ResourceName::Id(field);
        const uint32_t at = EntryOffset(field);
        const uint16_t length = section_.U16(at);
        const ByteReader text = section_.Sub(uint64_t(at) + 2, uint64_t(length) * 2);
        ResourceName name{true, 0, {}};
        for (uint16_t i = 0; i < length; ++i) name.text.push_back(static_cast<char16_t>(text.U16(uint64_t(i) * 2)));
        return name;
    }

    ResourceDirectoryHeader Header(uint32_t offset) const {
        const ByteReader h = section_.Sub(offset, kResourceDirectorySize);
        return {h.U32(0), h.U32(4), h.U16(8), h.U16(10)};
    }

    std::vector<ResourceTree::Resource> Resources(uint32_t directory) {
        std::vector<ResourceTree::Resource> resources;
        for (const Entry& e : Entries(directory))
            resources.push_back({e.name, Header(e.directory), Languages(e.directory)});
        return resources;
    }

    std::vector<ResourceTree::Language> Languages(uint32_t directory) {
        std::vector<ResourceTree::Language> languages;
        for (const Entry& e : Entries(directory, false)) {
            if (e.name.named) throw Error(msg::kProgramResourcesDamaged);
            const ByteReader entry = section_.Sub(e.offset, kResourceDataEntrySize);
            const uint32_t size = entry.U32(4);
            // The data is not copied here, but the rebuilt module holds a
            // copy for each entry: entries sharing data must not multiply it.
            budget_.Spend(size);
            languages.push_back(
                {e.name.id, entry.U32(8), entry.U32(12), image_.BytesAt(entry.U32(0), size), std::nullopt});
        }
        return languages;
    }

    const PeImage& image_;
    ByteReader section_;
    CopyBudget budget_;
    std::unordered_set<uint32_t> visited_;
};

// The order a directory table keeps its entries in: named entries first,
// by name, then numbered ones by ID. Windows searches the tables by halves
// and readers that match icons to groups by ID expect the icons' type (3)
// before the groups' (14), so a tree read out of order is written in order;
// entries that compare equal keep the order held.
bool Precedes(const ResourceName& a, const ResourceName& b) {
    if (a.named != b.named) return a.named;
    return a.named ? a.text < b.text : a.id < b.id;
}

template <typename T>
std::vector<const T*> InTableOrder(const std::vector<T>& entries) {
    std::vector<const T*> ordered;
    for (const T& e : entries) ordered.push_back(&e);
    std::stable_sort(ordered.begin(), ordered.end(), [](const T* a, const T* b) { return Precedes(a->name, b->name); });
    return ordered;
}

std::vector<const ResourceTree::Language*> InTableOrder(const std::vector<ResourceTree::Language>& languages) {
    std::vector<const ResourceTree::Language*> ordered;
    for (const auto& l : languages) ordered.push_back(&l);
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto* a, const auto* b) { return a->id < b->id; });
    return ordered;
}

// Where each piece of the serialised tree goes.
class TreeWriter {
public:
    TreeWriter(const ResourceTree& tree, uint32_t rva) : tree_(tree), rva_(rva) {}

    uint64_t Size() {
        Plan();
        return size_;
    }

    void AppendTo(Bytes& out) {
        Plan();
        const size_t base = out.size();
        // The directories, strings and data entries; the data follows.
        out.resize(base + static_cast<size_t>(dataEntries_ + kResourceDataEntrySize * leaves_.size()), 0);
        head_ = std::span<uint8_t>(out).subspan(base);
        PutDirectories();
        head_ = {};
        for (const Leaf& leaf : leaves_) {
            out.resize(base + static_cast<size_t>(leaf.at), 0);
            out.insert(out.end(), leaf.data.begin(), leaf.data.end());
        }
        out.resize(base + static_cast<size_t>(size_), 0);
    }

private:
    struct Leaf {
        uint64_t at = 0;  // of the data, from the section's start
        std::span<const uint8_t> data;
    };

    void PutDirectories() {
        uint64_t directory = 0, resourceDirectory = firstResourceDirectory_, leaf = 0;
        uint64_t typeDirectory = kResourceDirectorySize + 8 * tree_.types.size();
        PutHeader(directory, tree_.header, tree_.types);
        auto types = InTableOrder(tree_.types);
        for (size_t t = 0; t < types.size(); ++t) {
            PutEntry(directory, t, types[t]->name, 0x80000000u | static_cast<uint32_t>(typeDirectory));
            PutHeader(typeDirectory, types[t]->header, types[t]->resources);
            auto resources = InTableOrder(types[t]->resources);
            for (size_t r = 0; r < resources.size(); ++r) {
                PutEntry(typeDirectory, r, resources[r]->name, 0x80000000u | static_cast<uint32_t>(resourceDirectory));
                PutHeader(resourceDirectory, resources[r]->header, resources[r]->languages);
                auto languages = InTableOrder(resources[r]->languages);
                for (size_t l = 0; l < languages.size(); ++l) {
                    PutEntry(resourceDirectory, l, ResourceName::Id(languages[l]->id),
                             static_cast<uint32_t>(dataEntries_ + kResourceDataEntrySize * leaf));
                    PutLeaf(leaf++, *languages[l]);
                }
                resourceDirectory += kResourceDirectorySize + kResourceEntrySize * languages.size();
            }
            typeDirectory += kResourceDirectorySize + kResourceEntrySize * resources.size();
        }
    }

    // Sizes every piece: the root, the type tables, the name tables with
    // their language entries, the strings, the data entries and the data.
    void Plan() {
        uint64_t at = kResourceDirectorySize + kResourceEntrySize * tree_.types.size();
        for (const auto& type : tree_.types) at += kResourceDirectorySize + kResourceEntrySize * type.resources.size();
        firstResourceDirectory_ = at;
        uint64_t leaves = 0;
        for (const auto& type : tree_.types)
            for (const auto& resource : type.resources) {
                at += kResourceDirectorySize + kResourceEntrySize * resource.languages.size();
                leaves += resource.languages.size();
            }
        for (const auto* type : InTableOrder(tree_.types)) {
            PlanString(type->name, at);
            for (const auto* resource : InTableOrder(type->resources)) PlanString(resource->name, at);
        }
        dataEntries_ = AlignUp(at, kDataAlignment);
        at = dataEntries_ + kResourceDataEntrySize * leaves;
        for (const auto* type : InTableOrder(tree_.types))
            for (const auto* resource : InTableOrder(type->resources))
                for (const auto* language : InTableOrder(resource->languages)) {
                    at = AlignUp(at, kDataAlignment);
                    leaves_.push_back({at, language->Data()});
                    // Empty data too gets a byte of its own: an address at
                    // the section's end lies outside it for every reader.
                    at += std::max<size_t>(language->Data().size(), 1);
                }
        size_ = at;
        if (size_ + rva_ > 0xFFFFFFFFu || firstResourceDirectory_ > 0x7FFFFFFFu) throw Error(msg::kProgramTooLarge);
    }

    void PlanString(const ResourceName& name, uint64_t& at) {
        if (!name.named) return;
        stringAt_.push_back(at);
        at += 2 + 2 * name.text.size();
    }

    template <typename T>
    void PutHeader(uint64_t at, const ResourceDirectoryHeader& h, const std::vector<T>& entries) {
        PutU32At(&head_[at], h.characteristics);
        PutU32At(&head_[at + 4], h.timeDateStamp);
        PutU16At(&head_[at + 8], h.majorVersion);
        PutU16At(&head_[at + 10], h.minorVersion);
        uint16_t named = 0;
        if constexpr (!std::is_same_v<T, ResourceTree::Language>)
            named = static_cast<uint16_t>(
                std::count_if(entries.begin(), entries.end(), [](const T& e) { return e.name.named; }));
        PutU16At(&head_[at + 12], named);
        PutU16At(&head_[at + 14], static_cast<uint16_t>(entries.size() - named));
    }

    void PutEntry(uint64_t directory, size_t index, const ResourceName& name, uint32_t target) {
        uint8_t* entry = &head_[directory + kResourceDirectorySize + kResourceEntrySize * index];
        PutU32At(entry, name.named ? 0x80000000u | static_cast<uint32_t>(PutString(name)) : name.id);
        PutU32At(entry + 4, target);
    }

    uint64_t PutString(const ResourceName& name) {
        const uint64_t at = stringAt_[nextString_++];
        PutU16At(&head_[at], static_cast<uint16_t>(name.text.size()));
        for (size_t i = 0; i < name.text.size(); ++i) PutU16At(&head_[at + 2 + 2 * i], name.text[i]);
        return at;
    }

    void PutLeaf(uint64_t leaf, const ResourceTree::Language& language) {
        uint8_t* entry = &head_[dataEntries_ + kResourceDataEntrySize * leaf];
        PutU32At(entry, static_cast<uint32_t>(rva_ + leaves_[leaf].at));
        PutU32At(entry + 4, static_cast<uint32_t>(leaves_[leaf].data.size()));
        PutU32At(entry + 8, language.codePage);
        PutU32At(entry + 12, language.reserved);
    }

    const ResourceTree& tree_;
    uint32_t rva_;
    std::span<uint8_t> head_;  // in the output, while the directories are written
    uint64_t size_ = 0;
    uint64_t firstResourceDirectory_ = 0;
    uint64_t dataEntries_ = 0;
    std::vector<uint64_t> stringAt_;  // in the order the entries are written
    size_t nextString_ = 0;
    std::vector<Leaf> leaves_;  // in the order written
};

}  // namespace

std::string ResourceName::Label() const {
    if (!named) return std::to_string(id);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

ResourceTree::Resource* ResourceTree::Type::Find(const ResourceName& resource) {
    const auto found =
        std::find_if(resources.begin(), resources.end(), [&](const Resource& r) { return r.name == resource; });
    return found == resources.end() ? nullptr : &*found;
}

ResourceTree::Resource& ResourceTree::Type::Add(Resource resource) {
    auto at = resources.begin();
    if (resource.name.named)
        at = std::find_if(resources.begin(), resources.end(), [](const Resource& r) { return !r.name.named; });
    else
        at = std::find_if(resources.begin(), resources.end(),
                          [&](const Resource& r) { return !r.name.named && r.name.id > resource.name.id; });
    return *resources.insert(at, std::move(resource));
}

ResourceTree::Type* ResourceTree::FindType(uint32_t id) {
    const auto found =
        std::find_if(types.begin(), types.end(), [&](const Type& t) { return t.name == ResourceName::Id(id); });
    return found == types.end() ? nullptr : &*found;
}

ResourceTree::Type& ResourceTree::TypeWithId(uint32_t id) {
    if (Type* type = FindType(id)) return *type;
    const auto at =
        std::find_if(types.begin(), types.end(), [&](const Type& t) { return !t.name.named && t.name.id > id; });
    return *types.insert(at, Type{ResourceName::Id(id), {}, {}});
}

ResourceTree ResourceTree::Read(const PeImage& image) {
    const DataDirectory root = image.Directory(kResourceDirectoryIndex);
    if (root.address == 0) return {};
    const PeSection* section = image.SectionAt(root.address);
    if (!section) throw Error(msg::kProgramResourcesDamaged);
    const uint32_t within = root.address - section->virtualAddress;
    if (within >= section->sizeOfRawData) throw Error(msg::kProgramResourcesDamaged);
    try {
        return TreeReader(image, ByteReader(image.BytesAt(root.address, section->sizeOfRawData - within))).Root();
    } catch (const ReadError&) {
        throw Error(msg::kProgramResourcesDamaged);
    }
}

void ResourceTree::AppendSerialized(Bytes& out, uint32_t rva) const { TreeWriter(*this, rva).AppendTo(out); }

uint64_t ResourceTree::SerializedSize() const { return TreeWriter(*this, 0).Size(); }

}  // namespace tavrin
