/*
 * Parses a PE32 or PE32+ module's headers into the file offsets that PeImage exposes, refusing
 * with an Error as soon as a part lies outside the file. The constructor runs its four steps in a
 * fixed order, because each step reads offsets the one before has set. ReadHeaders locates the
 * file header, the optional header and the data directories; ReadSections reads the section table
 * and finds where raw data ends; CheckSections refuses overlapping sections; ReadSymbolTable
 * relies on that raw end. SectionAt and BytesAt then map image-relative addresses to file bytes
 * through the sections.
 */
#include "PeImage.h"

#include "platform/Messages.h"

#include <algorithm>

namespace tavrin {

namespace {

// The DOS header field at this offset holds the file offset of the PE signature.
constexpr uint64_t kLfanewAt = 0x3C;
constexpr uint32_t kPeSignature = 0x00004550;  // "PE\0\0"
constexpr uint16_t kNeSignature = 0x454E;      // "NE"
constexpr uint64_t kFileHeaderSize = 20;
constexpr uint16_t kPe32Magic = 0x010B;
constexpr uint16_t kPe32PlusMagic = 0x020B;
// Each COFF symbol record is 18 bytes long, so the string table lies at pointer + count × 18.
constexpr uint64_t kSymbolSize = 18;

// Offset of NumberOfRvaAndSizes in the optional header; the entries follow it.
uint64_t DirectoryCountAt(uint16_t magic) { return magic == kPe32Magic ? 92 : 108; }

}  // namespace

// The 8 name bytes must equal text followed by zero padding. For example, ".text" matches
// ".text\0\0\0", and a name that fills all 8 bytes matches only 8-character text.
bool PeSection::Named(const std::string& text) const {
    if (text.size() > name.size()) return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (name[i] != (i < text.size() ? static_cast<uint8_t>(text[i]) : 0)) return false;
    return true;
}

// ReadSections needs fileHeader_ and optional_, and ReadSymbolTable needs rawEnd_, so this order
// cannot change.
PeImage::PeImage(std::span<const uint8_t> file) : file_(file) {
    ReadHeaders();
    ReadSections();
    CheckSections();
    ReadSymbolTable();
}

void PeImage::ReadHeaders() {
    // The first 0x40 bytes must be present so that the signature offset can be read.
    if (!file_.Has(0, kLfanewAt + 4) || file_.U8(0) != 'M' || file_.U8(1) != 'Z') throw Error(msg::kProgramNotPe);
    const uint64_t signature = file_.U32(kLfanewAt);
    // An NE module is tested for first, so that it gets its own message instead of "not PE".
    if (file_.Has(signature, 2) && file_.U16(signature) == kNeSignature) throw Error(msg::kProgram16Bit);
    if (!file_.Has(signature, 4) || file_.U32(signature) != kPeSignature) throw Error(msg::kProgramNotPe);

    fileHeader_ = signature + 4;
    if (!file_.Has(fileHeader_, kFileHeaderSize)) throw Error(msg::kProgramCutShort);
    optional_ = fileHeader_ + kFileHeaderSize;
    // SizeOfOptionalHeader lies at offset 16 of the file header.
    optionalSize_ = file_.U16(fileHeader_ + 16);
    if (!file_.Has(optional_, optionalSize_)) throw Error(msg::kProgramCutShort);
    // When the optional header is too short to hold its magic, magic reads as 0 and the module is
    // refused.
    const uint16_t magic = optionalSize_ >= 2 ? file_.U16(optional_) : 0;
    if (magic != kPe32Magic && magic != kPe32PlusMagic) throw Error(msg::kProgramNotPe);
    const uint64_t countAt = DirectoryCountAt(magic);
    // The optional header must at least reach past the NumberOfRvaAndSizes field.
    if (optionalSize_ < countAt + 4) throw Error(msg::kProgramHeadersDamaged);
    directories_ = optional_ + countAt + 4;
    // The stated count is capped at the entries that fit. For example, a PE32 header of 224 bytes
    // has room for (224 − 96) / 8 = 16 entries, so a stated 20 becomes 16 and DirectoryAt never
    // points past the optional header.
    const uint64_t room = (optionalSize_ - countAt - 4) / 8;
    directoryCount_ = static_cast<uint32_t>(std::min<uint64_t>(file_.U32(optional_ + countAt), room));
}

void PeImage::ReadSections() {
    const uint16_t count = file_.U16(fileHeader_ + 2);
    // The table is located by the stated optional-header size, not by the size its magic implies.
    const uint64_t table = optional_ + optionalSize_;
    // The whole table must lie in the file before any header in it is read.
    if (!file_.Has(table, uint64_t(count) * kSectionHeaderSize)) throw Error(msg::kProgramCutShort);
    for (uint16_t i = 0; i < count; ++i) {
        const uint64_t at = table + uint64_t(i) * kSectionHeaderSize;
        PeSection s;
        s.headerAt = at;
        for (size_t k = 0; k < s.name.size(); ++k) s.name[k] = file_.U8(at + k);
        s.virtualSize = file_.U32(at + 8);
        s.virtualAddress = file_.U32(at + 12);
        s.sizeOfRawData = file_.U32(at + 16);
        s.pointerToRawData = file_.U32(at + 20);
        s.characteristics = file_.U32(at + 36);
        // Sections without raw data skip the file bounds check.
        if (s.HasRawData() && !file_.Has(s.pointerToRawData, s.sizeOfRawData)) throw Error(msg::kProgramCutShort);
        sections_.push_back(s);
    }
    // rawEnd_ starts at the end of the section table, so a module without raw data has its
    // appended data begin right after the headers.
    rawEnd_ = SectionTableEnd();
    for (const PeSection& s : sections_)
        if (s.HasRawData()) rawEnd_ = std::max(rawEnd_, s.RawEnd());
}

// Raw data may neither overlap the headers nor other raw data; memory
// spans must rise with the table and not overlap, as the loader demands.
void PeImage::CheckSections() const {
    std::vector<const PeSection*> byFile;
    for (const PeSection& s : sections_)
        if (s.HasRawData()) byFile.push_back(&s);
    std::sort(byFile.begin(), byFile.end(),
              [](const PeSection* a, const PeSection* b) { return a->pointerToRawData < b->pointerToRawData; });
    // Raw data must start at or after the section table, and each block at or after the previous
    // block's end. For example, with blocks at 0x400 (size 0x200) and 0x500, the second is
    // refused.
    uint64_t end = SectionTableEnd();
    for (const PeSection* s : byFile) {
        if (s->pointerToRawData < end) throw Error(msg::kProgramSectionsOverlap);
        end = s->RawEnd();
    }
    // The memory check follows table order, unsorted, so sections listed out of address order are
    // refused as well.
    uint64_t virtualEnd = 0;
    for (const PeSection& s : sections_) {
        if (s.virtualAddress < virtualEnd) throw Error(msg::kProgramSectionsOverlap);
        virtualEnd = uint64_t(s.virtualAddress) + s.VirtualExtent();
    }
}

void PeImage::ReadSymbolTable() {
    // Linkers that keep the table put it after the sections. A pointer
    // elsewhere is left alone: the loader never reads it, and nothing this
    // writer moves depends on it.
    const uint32_t pointer = file_.U32(PointerToSymbolTableAt());
    if (pointer == 0 || pointer < rawEnd_) return;
    // NumberOfSymbols lies at offset 12 of the file header.
    const uint64_t symbols = uint64_t(file_.U32(fileHeader_ + 12)) * kSymbolSize;
    const uint64_t strings = uint64_t(pointer) + symbols;
    if (!file_.Has(strings, 4)) throw Error(msg::kProgramCutShort);
    // The string table begins with its own size, those 4 bytes included.
    const uint32_t stringsSize = std::max<uint32_t>(file_.U32(strings), 4);
    // A stated size below 4 has been raised to 4, so the range always covers the size field
    // itself.
    if (!file_.Has(strings, stringsSize)) throw Error(msg::kProgramCutShort);
    symbols_ = FileRange{pointer, symbols + stringsSize};
}

uint64_t PeImage::SectionTableEnd() const {
    return optional_ + optionalSize_ + uint64_t(sections_.size()) * kSectionHeaderSize;
}

uint64_t PeImage::FirstRawData() const {
    // Starting from rawEnd_ makes the result equal to SectionTableEnd when no section has raw
    // data.
    uint64_t first = rawEnd_;
    for (const PeSection& s : sections_)
        if (s.HasRawData()) first = std::min<uint64_t>(first, s.pointerToRawData);
    return first;
}

uint64_t PeImage::VirtualEnd() const {
    uint64_t end = 0;
    for (const PeSection& s : sections_)
        end = std::max(end, uint64_t(s.virtualAddress) + std::max(s.virtualSize, s.sizeOfRawData));
    return end;
}

DataDirectory PeImage::Directory(int index) const {
    const auto at = DirectoryAt(index);
    if (!at) return {};
    return {file_.U32(*at), file_.U32(*at + 4)};
}

std::optional<uint64_t> PeImage::DirectoryAt(int index) const {
    // The index is checked against the capped count, so a negative index or an entry that does not
    // fit yields nothing.
    if (index < 0 || uint32_t(index) >= directoryCount_) return std::nullopt;
    return directories_ + 8 * uint64_t(index);
}

const PeSection* PeImage::SectionAt(uint32_t rva) const {
    for (const PeSection& s : sections_)
        if (rva >= s.virtualAddress && rva - s.virtualAddress < s.VirtualExtent()) return &s;
    return nullptr;
}

std::span<const uint8_t> PeImage::BytesAt(uint32_t rva, uint32_t size) const {
    const PeSection* s = SectionAt(rva);
    const uint64_t within = s ? uint64_t(rva - s->virtualAddress) : 0;
    // The test is written as a subtraction so it cannot overflow. For example, with a raw size of
    // 0x200, within of 0x1F0 and size 0x20, 0x20 > 0x10 throws. An rva in a section's zero-filled
    // tail beyond its raw data also throws.
    if (!s || within > s->sizeOfRawData || size > s->sizeOfRawData - within) throw Error(msg::kProgramResourcesDamaged);
    return file_.Slice(s->pointerToRawData + within, size);
}

}  // namespace tavrin
