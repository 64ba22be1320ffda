#include "ResourcePlacement.h"

#include "PeChecksum.h"
#include "PeImage.h"
#include "ResourceTree.h"
#include "platform/Messages.h"

#include <algorithm>
#include <optional>

namespace tavrin {

namespace {

constexpr uint32_t kInitializedData = 0x00000040;          // IMAGE_SCN_CNT_INITIALIZED_DATA
constexpr uint32_t kInitializedDataReadable = 0x40000040;  // and IMAGE_SCN_MEM_READ
constexpr uint64_t kLargestFile = 0xFFFFFFFFu;
constexpr int kDebugDirectoryIndex = 6;
constexpr uint64_t kDebugEntrySize = 28;  // IMAGE_DEBUG_DIRECTORY; PointerToRawData at 24
// The name the emptied old resource section takes, so that no reader that
// looks for ".rsrc" by name finds it instead of the new one.
constexpr char kEmptiedSectionName[8] = {'.', 'o', 'l', 'd', 'r', 's', 'r', 'c'};

bool IsPowerOfTwo(uint32_t value) { return value != 0 && (value & (value - 1)) == 0; }

// The section that holds the resources and nothing else: ".rsrc", with the
// resource directory at its start.
const PeSection* ResourceSection(const PeImage& image) {
    const DataDirectory directory = image.Directory(kResourceDirectoryIndex);
    if (directory.address == 0) return nullptr;
    const PeSection* s = image.SectionAt(directory.address);
    return s && s->virtualAddress == directory.address && s->Named(".rsrc") ? s : nullptr;
}

// The address of the section after s in memory; none when s is the last.
std::optional<uint64_t> NextSectionAddress(const PeImage& image, const PeSection& s) {
    std::optional<uint64_t> next;
    for (const PeSection& other : image.Sections())
        if (other.virtualAddress > s.virtualAddress)
            next = std::min<uint64_t>(next.value_or(kLargestFile), other.virtualAddress);
    return next;
}

enum class Placement { InPlace, GrowLast, NewSection };

Placement ChoosePlacement(const PeImage& image, const PeSection* old, uint64_t size) {
    if (!old) return Placement::NewSection;
    const auto next = NextSectionAddress(image, *old);
    if (size <= old->sizeOfRawData && (!next || old->virtualAddress + size <= *next)) return Placement::InPlace;
    if (!next && old->HasRawData() && old->RawEnd() == image.RawEnd()) return Placement::GrowLast;
    return Placement::NewSection;
}

// What a section counts towards SizeOfInitializedData: its raw size if it
// is marked as initialized data.
uint64_t InitializedData(const PeSection& s) { return (s.characteristics & kInitializedData) ? s.sizeOfRawData : 0; }

// Whether the old resource section's raw data can leave the file when the
// tree moves to a new section: the raw data after it then moves down by
// its size, file offsets only, which keeps the file alignment and which
// only the section headers, the symbol table pointer and the debug
// directory's entries record. The headers are brought up to date and the
// symbol table moves with the appended data; a debug entry whose data lies
// behind the section (or a debug directory that cannot be read) keeps the
// room, and so does a symbol table pointer into the sections.
bool CanDropRawData(const PeImage& image, const PeSection* old) {
    if (!old || !old->HasRawData() || old->sizeOfRawData % image.FileAlignment() != 0) return false;
    const uint32_t symbols = image.Reader().U32(image.PointerToSymbolTableAt());
    if (symbols != 0 && symbols >= old->pointerToRawData && symbols < image.RawEnd()) return false;
    const DataDirectory debug = image.Directory(kDebugDirectoryIndex);
    if (debug.address == 0 || debug.size == 0) return true;
    try {
        const ByteReader entries(image.BytesAt(debug.address, debug.size));
        for (uint64_t at = 0; at + kDebugEntrySize <= debug.size; at += kDebugEntrySize)
            if (entries.U32(at + 16) != 0 && entries.U32(at + 24) >= old->pointerToRawData) return false;
    } catch (const Error&) {
        return false;
    }
    return true;
}

// Where the header of a new section goes; throws when the headers have no
// zeroed room left before the first section's data.
uint64_t NewSectionHeaderAt(const PeImage& image) {
    const uint64_t at = image.SectionTableEnd();
    const uint64_t limit = std::min<uint64_t>(image.SizeOfHeaders(), image.FirstRawData());
    if (at + kSectionHeaderSize > limit) throw Error(msg::kProgramNoRoomForSection);
    const auto room = image.Reader().Slice(at, kSectionHeaderSize);
    if (std::any_of(room.begin(), room.end(), [](uint8_t b) { return b != 0; }))
        throw Error(msg::kProgramNoRoomForSection);
    return at;
}

// Where the certificate table is cut out of the appended data; elsewhere it
// is only unlinked, and nothing is cut.
struct CutSignature {
    uint64_t at = 0;  // offset in the old file
    uint64_t size = 0;
};

CutSignature SignatureCut(const PeImage& image, bool stripSignature) {
    const CutSignature none{image.File().size(), 0};
    if (!stripSignature) return none;
    const DataDirectory certificates = image.Directory(kCertificateDirectoryIndex);
    if (certificates.address < image.RawEnd() || !image.Reader().Has(certificates.address, certificates.size))
        return none;
    const auto symbols = image.SymbolTable();
    if (symbols && symbols->offset < uint64_t(certificates.address) + certificates.size &&
        certificates.address < symbols->offset + symbols->length)
        throw Error(msg::kProgramHeadersDamaged);
    return {certificates.address, certificates.size};
}

constexpr uint32_t kLargestFileAlignment = 64 * 1024;

class Rebuild {
public:
    Rebuild(const PeImage& image, bool stripSignature) : image_(image), stripSignature_(stripSignature) {}

    RebuiltProgram Run(const ResourceTree& tree) {
        // The format allows file alignments of up to 64 KiB, never above the
        // section alignment; a larger one would pad the new section with
        // megabytes the loader refuses anyway.
        const uint32_t fileAlignment = image_.FileAlignment();
        if (!IsPowerOfTwo(fileAlignment) || !IsPowerOfTwo(image_.SectionAlignment()) ||
            fileAlignment > kLargestFileAlignment || fileAlignment > image_.SectionAlignment())
            throw Error(msg::kProgramHeadersDamaged);
        const PeSection* old = ResourceSection(image_);
        const uint64_t size = tree.SerializedSize();
        const Placement placement = ChoosePlacement(image_, old, size);
        switch (placement) {
            case Placement::InPlace:
                WriteInPlace(*old, tree, size);
                break;
            case Placement::GrowLast:
                WriteGrown(*old, tree, size);
                break;
            case Placement::NewSection:
                WriteNewSection(CanDropRawData(image_, old) ? old : nullptr, tree, size);
                break;
        }
        AppendTail();
        FixHeaders();
        return {std::move(out_), placement == Placement::NewSection};
    }

private:
    // The old section's bytes are not copied: the tree overwrites them.
    void WriteInPlace(const PeSection& s, const ResourceTree& tree, uint64_t size) {
        out_.reserve(image_.File().size());
        Keep(0, s.pointerToRawData);
        tree.AppendSerialized(out_, s.virtualAddress);
        out_.resize(s.RawEnd(), 0);
        Keep(s.RawEnd(), image_.RawEnd());
        SetSection(s.headerAt, static_cast<uint32_t>(size), s.sizeOfRawData);
        Point(s.virtualAddress, size);
    }

    void WriteGrown(const PeSection& s, const ResourceTree& tree, uint64_t size) {
        Reserve(s.pointerToRawData, size);
        Keep(0, s.pointerToRawData);
        const uint64_t raw = PutRaw(tree, s.virtualAddress);
        SetSection(s.headerAt, static_cast<uint32_t>(size), raw);
        if (s.characteristics & kInitializedData) initializedDataChange_ = static_cast<uint32_t>(raw - s.sizeOfRawData);
        Point(s.virtualAddress, size);
    }

    // With dropped, the old resource section whose raw data leaves the file.
    void WriteNewSection(const PeSection* dropped, const ResourceTree& tree, uint64_t size) {
        const uint64_t header = NewSectionHeaderAt(image_);
        const uint64_t address = AlignUp(image_.VirtualEnd(), image_.SectionAlignment());
        if (address + size > kLargestFile) throw Error(msg::kProgramTooLarge);
        const uint64_t droppedSize = dropped ? dropped->sizeOfRawData : 0;
        const uint64_t droppedData = dropped ? InitializedData(*dropped) : 0;
        const uint64_t pointer = AlignUp(image_.RawEnd() - droppedSize, image_.FileAlignment());
        Reserve(pointer, size);
        if (dropped) {
            Keep(0, dropped->pointerToRawData);
            Keep(dropped->RawEnd(), image_.RawEnd());
            EmptySection(*dropped);
        } else {
            Keep(0, image_.RawEnd());
        }
        out_.resize(pointer, 0);
        const uint64_t raw = PutRaw(tree, static_cast<uint32_t>(address));
        const char name[] = ".rsrc";
        std::copy(name, name + 5, out_.begin() + static_cast<ptrdiff_t>(header));
        PutU32At(&out_[header + 12], static_cast<uint32_t>(address));
        PutU32At(&out_[header + 20], static_cast<uint32_t>(pointer));
        PutU32At(&out_[header + 36], kInitializedDataReadable);
        SetSection(header, size, raw);
        PutU16At(&out_[image_.NumberOfSectionsAt()], static_cast<uint16_t>(image_.Sections().size() + 1));
        initializedDataChange_ = static_cast<uint32_t>(raw - droppedData);
        virtualEnd_ = address + size;
        Point(address, size);
    }

    // The old section keeps its place in memory (zero-filled now, as the
    // sections after it must not move) but no bytes of the file; the raw
    // data behind it moves down by its size.
    void EmptySection(const PeSection& old) {
        const auto name = out_.begin() + static_cast<ptrdiff_t>(old.headerAt);
        std::copy(std::begin(kEmptiedSectionName), std::end(kEmptiedSectionName), name);
        SetSection(old.headerAt, old.VirtualExtent(), 0);
        PutU32At(&out_[old.headerAt + 20], 0);
        for (const PeSection& s : image_.Sections())
            if (s.HasRawData() && s.pointerToRawData >= old.RawEnd())
                PutU32At(&out_[s.headerAt + 20], s.pointerToRawData - old.sizeOfRawData);
    }

    // Room for the file up to the end of a section of size bytes at
    // sectionAt and for the appended data, so that the output is never
    // copied as it grows.
    void Reserve(uint64_t sectionAt, uint64_t size) {
        if (sectionAt + size > kLargestFile) throw Error(msg::kProgramTooLarge);
        out_.reserve(AlignUp(sectionAt + size, image_.FileAlignment()) + image_.File().size() - image_.RawEnd());
    }

    // Appends the old file's bytes in [from, to).
    void Keep(uint64_t from, uint64_t to) {
        const auto file = image_.File();
        out_.insert(out_.end(), file.begin() + static_cast<ptrdiff_t>(from), file.begin() + static_cast<ptrdiff_t>(to));
    }

    // Appends the tree's section padded to the file alignment; its raw size.
    uint64_t PutRaw(const ResourceTree& tree, uint32_t rva) {
        const uint64_t start = out_.size();
        tree.AppendSerialized(out_, rva);
        out_.resize(AlignUp(out_.size(), image_.FileAlignment()), 0);
        return out_.size() - start;
    }

    void SetSection(uint64_t header, uint64_t virtualSize, uint64_t rawSize) {
        PutU32At(&out_[header + 8], static_cast<uint32_t>(virtualSize));
        PutU32At(&out_[header + 16], static_cast<uint32_t>(rawSize));
    }

    void Point(uint64_t address, uint64_t size) {
        const auto at = image_.DirectoryAt(kResourceDirectoryIndex);
        if (!at) throw Error(msg::kProgramHeadersDamaged);
        PutU32At(&out_[*at], static_cast<uint32_t>(address));
        PutU32At(&out_[*at + 4], static_cast<uint32_t>(size));
    }

    void AppendTail() {
        cut_ = SignatureCut(image_, stripSignature_);
        tailAt_ = out_.size();
        if (tailAt_ + image_.File().size() - image_.RawEnd() - cut_.size > kLargestFile)
            throw Error(msg::kProgramTooLarge);
        Keep(image_.RawEnd(), cut_.at);
        Keep(cut_.at + cut_.size, image_.File().size());
    }

    // Where a byte of the old appended data lies now.
    uint64_t MovedOffset(uint64_t old) const {
        return tailAt_ + (old - image_.RawEnd()) - (old >= cut_.at ? cut_.size : 0);
    }

    void FixHeaders() {
        if (stripSignature_) {
            const auto at = image_.DirectoryAt(kCertificateDirectoryIndex);
            if (at)
                std::fill(out_.begin() + static_cast<ptrdiff_t>(*at), out_.begin() + static_cast<ptrdiff_t>(*at + 8),
                          0);
        }
        const auto symbols = image_.SymbolTable();
        if (symbols && symbols->offset >= image_.RawEnd())
            PutU32At(&out_[image_.PointerToSymbolTableAt()], static_cast<uint32_t>(MovedOffset(symbols->offset)));
        const ByteReader headers(out_);
        PutU32At(&out_[image_.SizeOfInitializedDataAt()],
                 headers.U32(image_.SizeOfInitializedDataAt()) + initializedDataChange_);
        PutU32At(&out_[image_.SizeOfImageAt()], static_cast<uint32_t>(SizeOfImage()));
        if (image_.CheckSum() != 0) PutU32At(&out_[image_.CheckSumAt()], PeChecksum(out_, image_.CheckSumAt()));
    }

    // The image spans every section, each as large as the new headers say.
    uint64_t SizeOfImage() const {
        uint64_t end = virtualEnd_;
        const ByteReader headers(out_);
        for (const PeSection& s : image_.Sections()) {
            const uint32_t virtualSize = headers.U32(s.headerAt + 8);
            const uint32_t extent = virtualSize != 0 ? virtualSize : headers.U32(s.headerAt + 16);
            end = std::max(end, uint64_t(s.virtualAddress) + extent);
        }
        const uint64_t aligned = AlignUp(end, image_.SectionAlignment());
        if (aligned > kLargestFile) throw Error(msg::kProgramTooLarge);
        return std::max<uint64_t>(aligned, ByteReader(image_.File()).U32(image_.SizeOfImageAt()));
    }

    const PeImage& image_;
    bool stripSignature_;
    Bytes out_;
    CutSignature cut_;
    uint64_t tailAt_ = 0;
    uint64_t virtualEnd_ = 0;  // of a new section
    uint32_t initializedDataChange_ = 0;
};

}  // namespace

RebuiltProgram WithResourceTree(const PeImage& image, const ResourceTree& tree, bool stripSignature) {
    return Rebuild(image, stripSignature).Run(tree);
}

}  // namespace tavrin
