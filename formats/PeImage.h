#pragma once
// The layout of a 32- or 64-bit Windows module (PE32 or PE32+) as a writer
// needs it: where each header field lies, the sections, the data
// directories, the COFF symbol table and the data appended after the last
// section. Parsing checks that every part lies in the file and that the
// sections do not overlap; anything else is refused with an Error, so a
// writer never builds on a layout it misread.

#include "ModuleSource.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tavrin {

struct PeSection {
    uint64_t headerAt = 0;  // file offset of the 40-byte section header
    std::array<uint8_t, 8> name{};
    uint32_t virtualSize = 0;
    uint32_t virtualAddress = 0;
    uint32_t sizeOfRawData = 0;
    uint32_t pointerToRawData = 0;
    uint32_t characteristics = 0;

    // The section's span in memory: its virtual size, or its raw size when
    // the linker left the virtual size 0.
    uint32_t VirtualExtent() const { return virtualSize != 0 ? virtualSize : sizeOfRawData; }
    uint64_t RawEnd() const { return uint64_t(pointerToRawData) + sizeOfRawData; }
    bool HasRawData() const { return sizeOfRawData != 0; }
    bool Named(const std::string& text) const;
};

struct DataDirectory {
    uint32_t address = 0;
    uint32_t size = 0;
};

constexpr uint32_t kSectionHeaderSize = 40;
constexpr int kResourceDirectoryIndex = 2;
constexpr int kCertificateDirectoryIndex = 4;

class PeImage {
public:
    // Throws Error: msg::kProgram16Bit for an NE module, kProgramNotPe for
    // anything else that is not PE32 or PE32+, and a kProgram... damage
    // message when a part lies outside the file or sections overlap.
    explicit PeImage(std::span<const uint8_t> file);

    std::span<const uint8_t> File() const { return file_.All(); }
    const ByteReader& Reader() const { return file_; }

    const std::vector<PeSection>& Sections() const { return sections_; }
    uint64_t SectionTableEnd() const;
    // Where the first section's raw data begins: section headers must end before it.
    uint64_t FirstRawData() const;
    // The end of the last section's raw data: what follows is appended data.
    uint64_t RawEnd() const { return rawEnd_; }
    // The end of the last section in memory, counting raw data that runs
    // past a section's virtual size: readers that map by either size must
    // not find a section after it inside it.
    uint64_t VirtualEnd() const;

    uint32_t SectionAlignment() const { return file_.U32(optional_ + 32); }
    uint32_t FileAlignment() const { return file_.U32(optional_ + 36); }
    uint32_t SizeOfHeaders() const { return file_.U32(optional_ + 60); }
    uint32_t CheckSum() const { return file_.U32(CheckSumAt()); }

    // File offsets of the header fields a writer changes.
    uint64_t NumberOfSectionsAt() const { return fileHeader_ + 2; }
    uint64_t PointerToSymbolTableAt() const { return fileHeader_ + 8; }
    uint64_t SizeOfInitializedDataAt() const { return optional_ + 8; }
    uint64_t SizeOfImageAt() const { return optional_ + 56; }
    uint64_t CheckSumAt() const { return optional_ + 64; }

    // The data directory; {0, 0} when the header has fewer entries.
    DataDirectory Directory(int index) const;
    // File offset of the directory entry, if the header has one.
    std::optional<uint64_t> DirectoryAt(int index) const;

    // The COFF symbol table and the string table after it, if the file
    // header points at one after the sections.
    std::optional<FileRange> SymbolTable() const { return symbols_; }

    // The section whose memory span holds rva, if any.
    const PeSection* SectionAt(uint32_t rva) const;
    // The file bytes at [rva, rva + size), which must lie in one section's
    // raw data; throws msg::kProgramResourcesDamaged otherwise.
    std::span<const uint8_t> BytesAt(uint32_t rva, uint32_t size) const;

private:
    void ReadHeaders();
    void ReadSections();
    void CheckSections() const;
    void ReadSymbolTable();

    ByteReader file_;
    uint64_t fileHeader_ = 0;  // the COFF file header, after "PE\0\0"
    uint64_t optional_ = 0;
    uint16_t optionalSize_ = 0;
    uint64_t directories_ = 0;  // the first data directory entry
    uint32_t directoryCount_ = 0;
    std::vector<PeSection> sections_;
    uint64_t rawEnd_ = 0;
    std::optional<FileRange> symbols_;
};

// value rounded up to a multiple of alignment (a power of two).
inline uint64_t AlignUp(uint64_t value, uint64_t alignment) { return (value + alignment - 1) & ~(alignment - 1); }

}  // namespace tavrin
