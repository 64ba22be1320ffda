#include "PeResources.h"

#include "PeImage.h"
#include "platform/Messages.h"

#include <algorithm>

namespace tavrin {

namespace {

constexpr uint32_t kPeSignature = 0x00004550;  // "PE\0\0"
constexpr uint32_t kFileHeaderEnd = 24;        // signature + file header

struct SectionHeader {
    uint64_t at = 0;
    uint32_t virtualSize = 0;
    uint32_t virtualAddress = 0;
    uint32_t sizeOfRawData = 0;
    uint32_t pointerToRawData = 0;
};

SectionHeader ReadSection(const ModuleSource& r, uint64_t at) {
    return {at, r.U32(at + 8), r.U32(at + 12), r.U32(at + 16), r.U32(at + 20)};
}

// ".rsrc" in any letter case, ended by a zero byte within the 8 name bytes.
bool IsResourceSectionName(const ModuleSource& r, uint64_t at) {
    static const char kName[] = ".rsrc";
    for (int i = 0; i < 5; ++i) {
        const auto c = static_cast<char>(r.U8(at + static_cast<uint64_t>(i)));
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != kName[i]) return false;
    }
    return r.U8(at + 5) == 0;
}

// The address (RVA) in data directory 2 of a PE32 or PE32+ optional header,
// or 0 when the header has none.
uint32_t ResourceDirectoryAddress(const ModuleSource& r, uint64_t optional, uint16_t optionalSize) {
    if (optionalSize < 2) return 0;
    uint32_t countAt = 0;
    switch (r.U16(optional)) {
        case 0x010B:
            countAt = 92;
            break;  // PE32
        case 0x020B:
            countAt = 108;
            break;  // PE32+
        default:
            return 0;
    }
    const uint32_t entryAt = countAt + 4 + 8 * kResourceDirectoryIndex;
    if (optionalSize < entryAt + 8 || r.U32(optional + countAt) <= kResourceDirectoryIndex) return 0;
    return r.U32(optional + entryAt);
}

bool HoldsAddress(const SectionHeader& s, uint32_t rva) {
    const uint64_t extent = std::max(s.virtualSize, s.sizeOfRawData);
    return rva >= s.virtualAddress && rva < uint64_t(s.virtualAddress) + extent;
}

}  // namespace

uint64_t PeResources::OpenModuleResources(const std::string& fileName) {
    CloseModule();
    auto file = std::make_unique<FileSource>();
    try {
        file->Open(fileName);
    } catch (const FileError&) {
        // This reader names only the file, in its own words.
        throw Error(msg::kModuleCannotOpen + fileName, fileName);
    }
    source_ = std::move(file);
    return Open();
}

uint64_t PeResources::OpenModuleResources(std::span<const uint8_t> bytes) {
    CloseModule();
    source_ = std::make_unique<MemorySource>(bytes);
    return Open();
}

uint64_t PeResources::Open() {
    const ModuleSource& r = *source_;
    if (!r.Has(0, 2) || r.U8(0) != 'M' || r.U8(1) != 'Z') throw Error(msg::kModuleUnknownFormat);
    if (!r.Has(0x3C, 4)) throw Error(msg::kModuleNotWin32);
    const uint64_t pe = r.U32(0x3C);
    if (!r.Has(pe, kFileHeaderEnd) || r.U32(pe) != kPeSignature) throw Error(msg::kModuleNotWin32);

    // The section table follows the optional header, whose size the file
    // header states: 224 bytes for PE32, 240 for PE32+.
    const uint16_t sectionCount = r.U16(pe + 6);
    const uint16_t optionalSize = r.U16(pe + 20);
    const uint64_t optional = pe + kFileHeaderEnd;
    const uint64_t table = optional + optionalSize;
    if (!r.Has(optional, optionalSize) || !r.Has(table, uint64_t(sectionCount) * kSectionHeaderSize))
        throw Error(msg::kModuleNotWin32);

    // Like Windows, take the section that holds the resource directory's
    // address: a program whose resources outgrew their section has a second
    // one, and packed programs and .mun files name theirs otherwise.
    const uint32_t rva = ResourceDirectoryAddress(r, optional, optionalSize);
    if (rva != 0) {
        for (uint32_t i = 0; i < sectionCount; ++i) {
            const SectionHeader s = ReadSection(r, table + uint64_t(i) * kSectionHeaderSize);
            if (!HoldsAddress(s, rva)) continue;
            sectionBase_ = s.pointerToRawData;
            sectionAddress_ = s.virtualAddress;
            root_ = sectionBase_ + (rva - s.virtualAddress);
            return root_;
        }
    }
    // Without a usable directory address, a section named ".rsrc".
    for (uint32_t i = 0; i < sectionCount; ++i) {
        const uint64_t at = table + uint64_t(i) * kSectionHeaderSize;
        if (!IsResourceSectionName(r, at)) continue;
        const SectionHeader s = ReadSection(r, at);
        root_ = sectionBase_ = s.pointerToRawData;
        sectionAddress_ = s.virtualAddress;
        return root_;
    }
    throw NoResourcesError(msg::kModuleNoResources);
}

bool IsModuleWithoutResources(const std::string& fileName) {
    try {
        PeResources module;
        module.OpenModuleResources(fileName);
    } catch (const NoResourcesError&) {
        return true;
    } catch (const std::exception&) {
    }
    return false;
}

void PeResources::CloseModule() {
    source_ = std::make_unique<MemorySource>(std::span<const uint8_t>());
    root_ = sectionBase_ = 0;
    sectionAddress_ = 0;
}

uint32_t PeResources::EntryCount(uint64_t directory) const {
    const ByteReader header = source_->Range(directory, kResourceDirectorySize);
    const uint32_t count = uint32_t(header.U16(12)) + header.U16(14);
    source_->Require(directory + kResourceDirectorySize, uint64_t(count) * kResourceEntrySize);  // all there?
    return count;
}

ResourceEntry PeResources::Entry(uint64_t directory, uint32_t index) const {
    const uint64_t at = directory + kResourceDirectorySize + uint64_t(index) * kResourceEntrySize;
    const ByteReader entry = source_->Range(at, kResourceEntrySize);
    return {at, entry.U32(0), entry.U32(4)};
}

std::optional<uint64_t> PeResources::Subdirectory(const ResourceEntry& e) const {
    if (!IsSubdirectory(e.OffsetToData)) return std::nullopt;
    return root_ + EntryOffset(e.OffsetToData);
}

std::optional<ResourceEntry> PeResources::FirstChildEntry(const ResourceEntry& e) const {
    const auto directory = Subdirectory(e);
    if (!directory || EntryCount(*directory) == 0) return std::nullopt;
    return Entry(*directory, 0);
}

bool PeResources::FirstChildIsDirectory(const ResourceEntry& e) const {
    const auto child = FirstChildEntry(e);
    return child && IsSubdirectory(child->OffsetToData);
}

uint64_t PeResources::DataEntry(const ResourceEntry& e) const {
    const auto child = FirstChildEntry(e);
    if (!child || IsSubdirectory(child->OffsetToData)) throw ReadError(msg::ResourceEntryWithoutData(e.at), e.at);
    const uint64_t at = root_ + EntryOffset(child->OffsetToData);
    source_->Require(at, kResourceDataEntrySize);
    return at;
}

uint32_t PeResources::DataSize(const ResourceEntry& e) const {
    const auto child = FirstChildEntry(e);
    if (!child || IsSubdirectory(child->OffsetToData)) return 0;
    return source_->U32(DataEntry(e) + 4);
}

uint64_t PeResources::DataPointer(const ResourceEntry& e) const {
    const uint32_t address = source_->U32(DataEntry(e));
    // The data address is relative to the image; within the section it sits
    // as far from the section's address as from the section's file start.
    if (uint64_t(address) + sectionBase_ < sectionAddress_)
        throw ReadError(msg::ResourceDataBeforeSection(address), e.at);
    return uint64_t(address) + sectionBase_ - sectionAddress_;
}

FileRange PeResources::DataRange(const ResourceEntry& e) const {
    const FileRange data{DataPointer(e), DataSize(e)};
    source_->Require(data.offset, data.length);
    return data;
}

int PeResources::EntryTypeCode(const ResourceEntry& e, bool atRoot, int inherited) {
    if (!atRoot) return inherited;
    return (!IsNamedEntry(e.Name) && e.Name < 17) ? static_cast<int>(e.Name) : 0;
}

}  // namespace tavrin
