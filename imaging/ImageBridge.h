#pragma once
// The image bridge: a bitmap that loads and saves raster and vector image
// files through KxGraph. It owns the table of formats the import/export
// registry builds its image-file importers and exporters from, and keeps
// the further images (frames) and play order of multi-image files.

#include "kxgraph/kxgraph.h"
#include "platform/Bitmap.h"

#include <QSize>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace tavrin {

// The depths, in bits per pixel, a format may be saved at.
enum class SaveDepth : uint8_t { Bits1, Bits2, Bits4, Bits8, Bits16, Bits24, Bits32 };

// A set of save depths; bit i of Bits() stands for the depth numbered i.
class SaveDepthSet {
public:
    constexpr SaveDepthSet() = default;
    constexpr SaveDepthSet(std::initializer_list<SaveDepth> depths) {
        for (const SaveDepth depth : depths) bits_ = static_cast<uint8_t>(bits_ | Bit(depth));
    }
    constexpr bool Has(SaveDepth depth) const { return (bits_ & Bit(depth)) != 0; }
    constexpr uint8_t Bits() const { return bits_; }

private:
    static constexpr uint8_t Bit(SaveDepth depth) { return static_cast<uint8_t>(1u << static_cast<unsigned>(depth)); }
    uint8_t bits_ = 0;
};

struct ImageFormatInfo {
    std::string Ext;  // main extension, upper case, no dot
    std::string Description;
    bool MultiImage = false;
    IRWP_LOAD Load = nullptr;
    // The reader that may decode at a reduced scale, for the formats whose
    // codec has one (JPEG); null for the others.
    IRWP_LOAD_REDUCED LoadReduced = nullptr;
    IRWP_SAVE Save = nullptr;
    int32_t AltCount = 0;
    std::array<std::string, 5> AltExt;
    SaveDepthSet SaveDepths;
    SaveDepth DefaultDepth = SaveDepth::Bits32;
};

struct SubImage {
    int32_t Left = 0;
    int32_t Top = 0;
    std::array<uint32_t, 3> Values{};  // the frame's values, carried
    std::unique_ptr<Bitmap> Frame;
};

// The further images of a loaded multi-image file, owned.
class SubImageList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    // An index out of range raises std::out_of_range.
    SubImage& operator[](int index) { return items_.at(static_cast<size_t>(index)); }
    const SubImage& operator[](int index) const { return items_.at(static_cast<size_t>(index)); }
    SubImage& Add();
    void Clear() { items_.clear(); }

private:
    std::vector<SubImage> items_;
};

// Frame numbers in play order.
class PlayOrderList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    uint32_t operator[](int index) const { return items_.at(static_cast<size_t>(index)); }
    void Add(uint32_t value) { items_.push_back(value); }
    void Clear() { items_.clear(); }

private:
    std::vector<uint32_t> items_;
};

class BridgeBitmap : public Bitmap {
public:
    BridgeBitmap();
    BridgeBitmap(const BridgeBitmap&) = delete;
    BridgeBitmap& operator=(const BridgeBitmap&) = delete;

    int32_t JpegQuality = 75;
    uint8_t PnmStoredType = 0;
    uint8_t TiffCompress = 0;
    std::vector<ImageFormatInfo> Formats;
    uint32_t KeptImageType = 0, KeptImageFormat = 0, KeptCompression = 0, KeptTime = 0;
    PlayOrderList PlayOrder;
    SubImageList SubImages;
    bool Transparent = false;
    uint32_t TransparentColor = 0;  // 0x00RRGGBB
    // Called by Changed outside BeginUpdate/EndUpdate.
    std::function<void()> OnChange;

    int FormatCount() const { return static_cast<int>(Formats.size()); }

    // Copies picture, kept values, play order and sub-images of a bridge
    // bitmap, or the picture of a plain one; none empties everything.
    using Bitmap::Assign;
    void Assign(const Bitmap* source);
    void Assign(const BridgeBitmap* source);
    void Assign(std::nullptr_t) { Assign(static_cast<const Bitmap*>(nullptr)); }

    // Raises Error, with fileName as its context, saying why a file cannot
    // be loaded; the bitmap is then empty.
    void LoadFromFile(const std::string& fileName);
    // The same for a picture that only becomes icon pages of at most
    // largestPage: where the format's codec decodes at a reduced scale
    // (JPEG), the picture may come smaller, but never below twice
    // largestPage on either side, nor below its own size. Twice, so that
    // each side of a page pixel still spans two decoded pixels or more and
    // the nearest-neighbour scaling to the page picks nearly the colours it
    // picks from the whole picture. An empty largestPage loads it whole.
    void LoadFromFile(const std::string& fileName, QSize largestPage);
    // Saves in the format of ext (with or without a dot, any case). Raises
    // Error, with fileName as its context, when it cannot.
    void SaveToImageFile(const std::string& ext, const std::string& fileName);

    // The loader of the format fileName's extension names; for a name
    // without a known extension, the loader of the format its first bytes
    // show (see FileSignature).
    IRWP_LOAD FindLoader(const std::string& fileName) const;
    // option: JpegQuality, PnmStoredType or TiffCompress for JPG, PBM and
    // TIF, else 0; mode: 2 for a multi-image format, else 1.
    IRWP_SAVE FindSaver(const std::string& ext, int32_t& option, int& mode) const;
    bool GetSaveCaps(const std::string& ext, SaveDepthSet& saveDepths, SaveDepth& defaultDepth) const;
    static std::string ErrorText(int code);

    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();
    void Changed();

private:
    const ImageFormatInfo* FindFormat(std::string ext) const;
    void LoadRecord(INFOSTR*& record);

    int32_t updateCount_ = 0;
};

}  // namespace tavrin
