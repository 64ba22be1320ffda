#pragma once
// Read-only access to the resources of a 32- or 64-bit Windows module (PE).
// The module is never loaded or run: its bytes are read (all at once, or
// only the ranges the walk needs) and every offset taken from them is
// checked before it is followed.

#include "ModuleSource.h"
#include "platform/Error.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace tavrin {

// One 8-byte resource directory entry and where it lies in the file.
struct ResourceEntry {
    uint64_t at = 0;            // file offset of the entry
    uint32_t Name = 0;          // numeric ID, or (high bit) offset of a name string
    uint32_t OffsetToData = 0;  // (high bit) subdirectory, else data entry
};

// The high bit of Name marks an entry named by a string; the high bit of
// OffsetToData marks an entry that points to a subdirectory.
inline bool IsNamedEntry(uint32_t name) { return (name & 0x80000000u) != 0; }
inline bool IsSubdirectory(uint32_t offsetToData) { return (offsetToData & 0x80000000u) != 0; }
inline uint32_t EntryOffset(uint32_t field) { return field & 0x7FFFFFFFu; }

constexpr uint32_t kResourceDirectorySize = 16;
constexpr uint32_t kResourceEntrySize = 8;
constexpr uint32_t kResourceDataEntrySize = 16;
constexpr int RT_CURSOR_CODE = 1;
constexpr int RT_ICON_CODE = 3;
constexpr int RT_GROUP_CURSOR_CODE = 12;
constexpr int RT_GROUP_ICON_CODE = 14;
// An animated cursor (.ani file) as a resource of its own.
constexpr uint32_t RT_ANICURSOR_ID = 21;

// What opening raises for a module that has no resources at all (a DLL
// of code alone): it holds no icons, and is not damaged for that.
class NoResourcesError : public Error {
public:
    using Error::Error;
};

// True when fileName is a 32- or 64-bit module without any resources; only
// its headers are read.
bool IsModuleWithoutResources(const std::string& fileName);

// The open module. One object per module; Close (or the destructor) lets go
// of the bytes.
class PeResources {
public:
    // Opens the file and finds its resource section; returns the file offset
    // of the root resource directory. Raises Error with the
    // message to show when the file is not a module with resources. Only
    // what the caller asks for is read from the file.
    uint64_t OpenModuleResources(const std::string& fileName);
    // The same over bytes already in memory; they must outlive the module.
    uint64_t OpenModuleResources(std::span<const uint8_t> bytes);
    void CloseModule();

    const ModuleSource& Source() const { return *source_; }
    uint64_t ResourceRoot() const { return root_; }
    uint32_t SectionAddress() const { return sectionAddress_; }

    // Entries of the directory at a file offset, named ones first. Raises
    // ReadError when the header or the entries lie outside the file.
    uint32_t EntryCount(uint64_t directory) const;
    ResourceEntry Entry(uint64_t directory, uint32_t index) const;

    // File offset of the subdirectory e points to, if it points to one.
    std::optional<uint64_t> Subdirectory(const ResourceEntry& e) const;
    // The first entry of e's subdirectory; nothing when e is not a
    // directory or its directory is empty.
    std::optional<ResourceEntry> FirstChildEntry(const ResourceEntry& e) const;
    bool FirstChildIsDirectory(const ResourceEntry& e) const;
    // Size of the data of e's first child (first language); 0 when that
    // child is a directory or missing.
    uint32_t DataSize(const ResourceEntry& e) const;
    // File offset of the data of e's first child. Raises ReadError when it
    // does not lie in the file.
    uint64_t DataPointer(const ResourceEntry& e) const;
    // Where the data lies (pointer and size); raises ReadError when it does
    // not lie in the file.
    FileRange DataRange(const ResourceEntry& e) const;

    // Type code of an entry: at the root its ID when numeric and below 17,
    // else 0; below the root the code it inherits.
    static int EntryTypeCode(const ResourceEntry& e, bool atRoot, int inherited);

private:
    // The data entry (16 bytes) of e's first child.
    uint64_t DataEntry(const ResourceEntry& e) const;

    uint64_t Open();

    std::unique_ptr<ModuleSource> source_ = std::make_unique<MemorySource>(std::span<const uint8_t>());
    uint64_t root_ = 0;            // file offset of the root directory
    uint64_t sectionBase_ = 0;     // PointerToRawData of the resource section
    uint32_t sectionAddress_ = 0;  // its VirtualAddress
};

}  // namespace tavrin
