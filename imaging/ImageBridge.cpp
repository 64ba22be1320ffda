/*
 * Connects an image read/write library, which works on INFOSTR records and callback tables, with
 * QImage-backed Bitmaps. FormatTable maps extensions to load and save callbacks and to allowed
 * save depths, and FindFormat, FindLoader and FindSaver look formats up in it. Loading goes
 * LoadFromFile → ReadRecord → LoadRecord: the record's depth is normalised, its metadata and play
 * order are kept, and the main picture and each sub-image block are drawn into QImages by
 * DrawPicture. Saving goes the other way: FillRecord packs the bitmap into bottom-up buffers that
 * a SaveRecord owns and detaches before the library frees the record. BeginUpdate and EndUpdate
 * bracket every change so that OnChange fires once.
 */
#include "ImageBridge.h"

#include "platform/AsciiText.h"
#include "platform/Error.h"
#include "platform/Messages.h"
#include "platform/FilePath.h"
#include "platform/FileSignature.h"

#include <QImage>

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <string_view>

namespace tavrin {

namespace {

// NamingFile, with a failed allocation named by KxGraph's own text for it.
template <class Operation>
void NamingTheFile(const std::string& fileName, Operation&& operation) {
    try {
        NamingFile(fileName, operation);
    } catch (const std::bad_alloc&) {
        throw Error(msg::ImageResultText(ER_MEMORYERR), fileName);
    }
}

// These are the masks that 24- and 32-bit pictures must carry to be drawn unchanged.
// NormaliseDepth converts records with other masks at those depths.
constexpr uint32_t kRedMask = 0xFF0000, kGreenMask = 0xFF00, kBlueMask = 0xFF;

// AltCount records how many leading AltExt slots alt filled. FindFormat reads no further than
// that.
ImageFormatInfo FormatEntry(const char* ext, const char* description, bool multi, IRWP_LOAD load, IRWP_SAVE save,
                            std::vector<std::string> alt, SaveDepthSet depths, SaveDepth defaultDepth) {
    ImageFormatInfo format;
    format.Ext = ext;
    format.Description = description;
    format.MultiImage = multi;
    format.Load = load;
    format.Save = save;
    format.AltCount = static_cast<int32_t>(alt.size());
    std::copy(alt.begin(), alt.end(), format.AltExt.begin());
    format.SaveDepths = depths;
    format.DefaultDepth = defaultDepth;
    return format;
}

// In this table only JPEG gets a reducing reader.
ImageFormatInfo WithReducedReader(ImageFormatInfo format, IRWP_LOAD_REDUCED loadReduced) {
    format.LoadReduced = loadReduced;
    return format;
}

// FindFormat walks this list in order and returns the first entry whose main or alternate
// extension matches. An empty SaveDepths set goes with formats that have no saver.
std::vector<ImageFormatInfo> FormatTable() {
    using enum SaveDepth;
    return {
        FormatEntry("ANI", QT_TRANSLATE_NOOP("FileFilter", "Animated Cursor"), true, ani_load_image, nullptr, {}, {},
                    Bits32),
        FormatEntry("BMP", QT_TRANSLATE_NOOP("FileFilter", "Windows Bitmap"), false, bmp_load_image, bmp_save_image,
                    {"DIB"}, {Bits1, Bits4, Bits8, Bits16, Bits24, Bits32}, Bits32),
        FormatEntry("BW", QT_TRANSLATE_NOOP("FileFilter", "Black and White image"), false, bw_load_image, nullptr, {},
                    {}, Bits32),
        FormatEntry("CUR", QT_TRANSLATE_NOOP("FileFilter", "Cursor"), false, cur_load_image, nullptr, {}, {}, Bits32),
        FormatEntry("EMF", QT_TRANSLATE_NOOP("FileFilter", "Enhanced Metafile Format"), false, emf_load_image, nullptr,
                    {}, {}, Bits32),
        FormatEntry("GIF", QT_TRANSLATE_NOOP("FileFilter", "Graphics Interchange Format"), true, gif_load_image,
                    nullptr, {}, {}, Bits32),
        FormatEntry("ICO", QT_TRANSLATE_NOOP("FileFilter", "Icon"), true, ico_load_image, nullptr, {}, {}, Bits32),
        FormatEntry("JBG", QT_TRANSLATE_NOOP("FileFilter", "JBIG"), false, jbig_load_image, nullptr, {"JBIG"}, {},
                    Bits32),
        WithReducedReader(FormatEntry("JPG", QT_TRANSLATE_NOOP("FileFilter", "JPEG"), false, jpeg_load_image,
                                      jpeg_save_image, {"JPEG"}, {Bits8, Bits24}, Bits24),
                          jpeg_load_image_reduced),
        FormatEntry("PCD", QT_TRANSLATE_NOOP("FileFilter", "Kodak PhotoCD format"), false, pcd_load_image, nullptr,
                    {"PCDS"}, {}, Bits32),
        FormatEntry("PCT", QT_TRANSLATE_NOOP("FileFilter", "Macintosh PICT"), false, pct_load_image, nullptr, {"PICT"},
                    {}, Bits32),
        FormatEntry("PCX", QT_TRANSLATE_NOOP("FileFilter", "PCX"), false, pcx_load_image, pcx_save_image, {},
                    {Bits1, Bits4, Bits8, Bits24}, Bits24),
        FormatEntry("PIC", QT_TRANSLATE_NOOP("FileFilter", "SoftImage PIC"), false, pics_load_image, pics_save_image,
                    {}, {Bits24}, Bits24),
        FormatEntry("PIX", QT_TRANSLATE_NOOP("FileFilter", "Alias PIX"), false, pix_load_image, pix_save_image,
                    {"MATTE", "ALPHA", "MASK"}, {Bits24}, Bits24),
        FormatEntry("PBM", QT_TRANSLATE_NOOP("FileFilter", "Portable Bitmap format"), false, pnm_load_image,
                    pnm_save_image, {"PGM", "PPM"}, {Bits1, Bits8, Bits24}, Bits24),
        FormatEntry("PNG", QT_TRANSLATE_NOOP("FileFilter", "Portable Network Graphics"), false, png_load_image,
                    png_save_image, {}, {Bits1, Bits2, Bits4, Bits8, Bits24, Bits32}, Bits24),
        FormatEntry("PSD", QT_TRANSLATE_NOOP("FileFilter", "Adobe Photoshop File"), false, psd_load_image, nullptr, {},
                    {}, Bits32),
        FormatEntry("RAS", QT_TRANSLATE_NOOP("FileFilter", "Sun Rasterfile Format"), false, ras_load_image,
                    ras_save_image, {}, {Bits24}, Bits24),
        FormatEntry("RLA", QT_TRANSLATE_NOOP("FileFilter", "Advanced Visualizer file"), false, rla_load_image,
                    rla_save_image, {}, {Bits24}, Bits24),
        FormatEntry("RLE", QT_TRANSLATE_NOOP("FileFilter", "ULAH RLE Format"), false, rle_load_image, rle_save_image,
                    {}, {Bits8, Bits24}, Bits24),
        FormatEntry("SGI", QT_TRANSLATE_NOOP("FileFilter", "SGI Image File Format"), false, sgi_load_image,
                    sgi_save_image, {"RGB", "RGBA"}, {Bits24}, Bits24),
        FormatEntry("TGA", QT_TRANSLATE_NOOP("FileFilter", "Targa image file format"), false, tga_load_image,
                    tga_save_image, {}, {Bits8, Bits16, Bits24, Bits32}, Bits32),
        FormatEntry("TIF", QT_TRANSLATE_NOOP("FileFilter", "Tagged Image File Format"), false, tiff_load_image,
                    tiff_save_image, {"TIFF"}, {Bits1, Bits4, Bits8, Bits24}, Bits24),
        FormatEntry("WMF", QT_TRANSLATE_NOOP("FileFilter", "Windows Metafile Format"), false, wmf_load_image, nullptr,
                    {"APM"}, {}, Bits24),
        FormatEntry("XBM", QT_TRANSLATE_NOOP("FileFilter", "X BitMap Format"), false, xbm_load_image, xbm_save_image,
                    {}, {Bits1}, Bits1),
        FormatEntry("XPM", QT_TRANSLATE_NOOP("FileFilter", "X PIxMap Format"), false, xpm_load_image, xpm_save_image,
                    {}, {Bits1, Bits4, Bits8}, Bits8),
    };
}

// Only spaces and tabs are stripped. A name that is all blanks becomes empty, so " \t" is treated
// like "".
std::string Trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

bool StandardMasks(const INFOSTR& r) { return r.r_mask == kRedMask && r.g_mask == kGreenMask && r.b_mask == kBlueMask; }

// Reads fileName with load, or with its format's reducing reader when the
// picture only has to cover twice largestPage and the codec has one.
int ReadRecord(const std::vector<ImageFormatInfo>& formats, IRWP_LOAD load, const std::string& fileName,
               INFOSTR* record, QSize largestPage) {
    // The format is found by comparing loader pointers, because callers hold the loader rather
    // than the table entry.
    const auto format =
        std::find_if(formats.begin(), formats.end(), [&](const ImageFormatInfo& f) { return f.Load == load; });
    // A whole read happens when no target size is given or the format has no reducing reader.
    if (largestPage.isEmpty() || format == formats.end() || format->LoadReduced == nullptr)
        return load(fileName.c_str(), record);
    // Doubling in uint32_t keeps a large int side from overflowing. A largest page of 256 x 256
    // asks the reader for 512 x 512.
    const auto twice = [](int side) { return 2 * static_cast<uint32_t>(side); };
    return format->LoadReduced(fileName.c_str(), record, twice(largestPage.width()), twice(largestPage.height()));
}

// Replaces record by the converted one; the old record is freed.
void Replace(INFOSTR*& record, INFOSTR* (*convert)(INFOSTR*)) {
    // record is pointed at the result before the null check, so on a raise the caller is not left
    // holding the freed record.
    INFOSTR* converted = convert(record);
    isirw_free_INFOSTR(record);
    record = converted;
    if (record == nullptr) throw Error(BridgeBitmap::ErrorText(-1));
}

// Brings every depth the reader may deliver to 1, 4, 8, 16, 24 or 32
// bits, with device bit order for 1 and 4 bits.
void NormaliseDepth(INFOSTR*& record) {
    // Depths of 8, and of 24 or 32 with standard masks, pass through unchanged. Depths 2 and 3 are
    // first widened to 4 bits and then given the same bit order as native 4-bit data.
    const uint32_t bits = record->bitcount;
    if (bits == 1) {
        _1_to_cross(record);
    } else if (bits == 2 || bits == 3) {
        Replace(record, _23to4);
        _4_to_cross(record);
    } else if (bits == 4) {
        _4_to_cross(record);
    } else if (bits >= 5 && bits <= 7) {
        Replace(record, _567to8);
    } else if (bits >= 9 && bits <= 16) {
        Replace(record, _9_10_11_12_13_14_15to16);
    } else if ((bits >= 17 && bits <= 23) || (bits == 24 && !StandardMasks(*record))) {
        Replace(record, _17_18_19_20_21_22_23to24);
    } else if ((bits >= 25 && bits <= 31) || (bits == 32 && !StandardMasks(*record))) {
        Replace(record, _25_26_27_28_29_30_31to32);
    }
}

// The 8-bit value of the channel that mask selects.
uint32_t Channel(uint32_t value, uint32_t mask) {
    // The masked bits are scaled up to 0–255. With mask 0xF800, shift is 11 and max is 31, so
    // value 0x8000 gives 16 × 255 / 31 = 131, and 0xF800 gives 255. A zero mask reads as 0.
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const uint32_t max = mask >> shift;
    return static_cast<uint32_t>(uint64_t((value & mask) >> shift) * 255 / max);
}

// One 24-bit pixel copied with its first and third bytes exchanged: the
// library's rows are RGB where QImage's are BGR, and back.
void SwapRedAndBlue(uint8_t* dst, const uint8_t* src) {
    dst[0] = src[2];
    dst[1] = src[1];
    dst[2] = src[0];
}

// What a record or a block shows, as the drawing step needs it.
struct Picture {
    // The fields that INFOSTR and SUBIMGBLOCK share, gathered so that one drawing routine serves
    // both the main picture and the sub-images.
    uint32_t width, height, bits, order;
    uint32_t masks[4];
    const uint8_t* data;
    uint32_t palCount;
    const uint32_t* palette;
};

template <typename Record>
Picture PictureOf(const Record& r) {
    return {r.width,      r.height,    r.bitcount, r.order, {r.r_mask, r.g_mask, r.b_mask, r.a_mask},
            r.p_bit_data, r.pal_count, r.palette};
}

// Depths of 4 bits or fewer, including 1 bit, are all reported as Bits4. Every depth not matched
// here counts as Bits32.
BitDepth DrawingDepth(uint32_t bits) {
    if (bits <= 4) return BitDepth::Bits4;
    if (bits == 8) return BitDepth::Bits8;
    if (bits == 16) return BitDepth::Bits16;
    if (bits == 24) return BitDepth::Bits24;
    return BitDepth::Bits32;
}

// The picture as a device-independent bitmap would show it: rows padded to
// 4 bytes, bottom row first unless the row order is 0, indexed pixels with
// the leftmost one in the high bits.
QImage DrawPicture(const Picture& p) {
    // Unsupported depths, missing data, and sides of zero or above KX_MAX_SIDE are rejected before
    // any QImage is allocated.
    const bool drawable = p.bits == 1 || p.bits == 4 || p.bits == 8 || p.bits == 16 || p.bits == 24 || p.bits == 32;
    if (!drawable || p.data == nullptr || p.width == 0 || p.height == 0 || p.width > KX_MAX_SIDE ||
        p.height > KX_MAX_SIDE)
        throw Error(BridgeBitmap::ErrorText(ER_BADIMAGE));
    // Rows are padded to whole 32-bit words. At 24 bits and width 5, (120 + 31) / 32 × 4 gives 16
    // bytes.
    const uint64_t stride = (uint64_t(p.bits) * p.width + 31) / 32 * 4;
    const int w = static_cast<int>(p.width), h = static_cast<int>(p.height);
    QImage image;
    if (p.bits <= 8) {
        image = QImage(w, h, QImage::Format_Indexed8);
        // The table has 1 << bits entries and starts black. Palette entries past it are ignored,
        // and each colour is made opaque.
        QList<QRgb> table(1 << p.bits, qRgb(0, 0, 0));
        for (uint32_t i = 0; i < std::min<uint32_t>(p.palCount, uint32_t(table.size())); ++i)
            table[static_cast<qsizetype>(i)] = 0xFF000000u | (p.palette[i] & 0xFFFFFF);
        image.setColorTable(table);
    } else {
        image = QImage(w, h,
                       p.bits == 16   ? QImage::Format_RGB16
                       : p.bits == 24 ? QImage::Format_RGB888
                                      : QImage::Format_ARGB32);
    }
    // A null QImage here means the allocation failed.
    if (image.isNull()) throw Error(BridgeBitmap::ErrorText(ER_MEMORYERR));
    for (int y = 0; y < h; ++y) {
        // With a non-zero order the source is bottom-up, so row 0 of the image reads the last
        // source row.
        const uint8_t* src = p.data + uint64_t(p.order != 0 ? h - 1 - y : y) * stride;
        uchar* dst = image.scanLine(y);
        for (int x = 0; x < w; ++x) {
            switch (p.bits) {
                case 1:
                    // The leftmost pixel sits in the high bit: x = 9 reads byte 1 shifted right by
                    // 6.
                    dst[x] = (src[x / 8] >> (7 - x % 8)) & 1;
                    break;
                case 4:
                    // Even pixels take the high nibble and odd pixels the low one.
                    dst[x] = (x % 2 == 0 ? src[x / 2] >> 4 : src[x / 2]) & 0x0F;
                    break;
                case 8:
                    dst[x] = src[x];
                    break;
                case 16: {
                    // Each pixel is two bytes, low byte first. Its channels are scaled through the
                    // record's masks, so 555 and 565 data both end up repacked as the 565 that
                    // Format_RGB16 holds.
                    const uint32_t v = src[2 * x] | (uint32_t(src[2 * x + 1]) << 8);
                    const QRgb c =
                        qRgb(static_cast<int>(Channel(v, p.masks[0])), static_cast<int>(Channel(v, p.masks[1])),
                             static_cast<int>(Channel(v, p.masks[2])));
                    reinterpret_cast<uint16_t*>(dst)[x] =
                        static_cast<uint16_t>(((qRed(c) >> 3) << 11) | ((qGreen(c) >> 2) << 5) | (qBlue(c) >> 3));
                    break;
                }
                case 24:
                    SwapRedAndBlue(dst + 3 * x, src + 3 * x);
                    break;
                default: {
                    // With the standard masks that NormaliseDepth guarantees, the four bytes
                    // already sit as Format_ARGB32 stores them on a little-endian machine.
                    std::memcpy(dst + 4 * x, src + 4 * x, 4);
                    // Without an alpha mask the fourth byte means nothing.
                    if (p.masks[3] == 0) dst[4 * x + 3] = 0xFF;
                    break;
                }
            }
        }
    }
    return image;
}

void DrawInto(Bitmap& bitmap, const Picture& p) {
    const QImage image = DrawPicture(p);
    bitmap.SetImage(image, DrawingDepth(p.bits));
}

// A record filled from a bitmap, with the buffers it points at.
struct SaveRecord {
    // record comes from the library, while pixels and rows belong to this struct. Its destructor
    // depends on that split.
    INFOSTR* record = nullptr;
    std::vector<uint8_t> pixels;
    std::vector<uint8_t*> rows;

    ~SaveRecord() {
        if (record == nullptr) return;
        // Our buffers, not the library's: detach them before it frees the record.
        record->p_bit_data = nullptr;
        record->pp_line_addr = nullptr;
        record->play_order = nullptr;
        isirw_free_INFOSTR(record);
    }
};

// A 15-bit bitmap is stored with 16 bits per pixel and 555 masks.
uint32_t BitsOf(BitDepth depth) { return depth == BitDepth::Bits15 ? 16 : BitCountOf(depth); }

void FillRecord(SaveRecord& out, const Bitmap& bitmap) {
    INFOSTR& r = *out.record;
    const QImage& image = bitmap.Image();
    const uint32_t bits = BitsOf(bitmap.Depth());
    r.width = static_cast<uint32_t>(image.width());
    r.height = static_cast<uint32_t>(image.height());
    r.bitcount = bits;
    r.order = 1;  // a device-independent section stores the bottom row first
    // Indexed depths carry a full palette of 2, 16 or 256 entries. Direct depths carry masks
    // instead.
    r.pal_count = bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
    if (r.pal_count > 0) {
        const QList<QRgb> table = image.colorTable();
        for (uint32_t i = 0; i < r.pal_count; ++i)
            r.palette[i] = i < uint32_t(table.size()) ? table[static_cast<qsizetype>(i)] & 0xFFFFFF : 0;
    } else {
        const bool is555 = bitmap.Depth() == BitDepth::Bits15;
        // For a 565 picture, red is 0xF800, green 0x07E0 and blue 0x001F. For 555, red is 0x7C00
        // and green 0x03E0.
        r.r_mask = bits == 16 ? (is555 ? 0x7C00u : 0xF800u) : kRedMask;
        r.g_mask = bits == 16 ? (is555 ? 0x03E0u : 0x07E0u) : kGreenMask;
        r.b_mask = bits == 16 ? 0x001Fu : kBlueMask;
        r.a_mask = bits == 32 ? 0xFF000000u : 0;
    }
    const uint64_t stride = (uint64_t(bits) * r.width + 31) / 32 * 4;
    // The buffer must start zeroed, because the 1- and 4-bit cases only OR bits into it.
    out.pixels.assign(stride * r.height, 0);
    out.rows.resize(r.height);
    // 16-bit pictures are read through an RGB32 copy so that each pixel can be taken as a QRgb.
    const QImage direct = bits == 16 ? image.convertToFormat(QImage::Format_RGB32) : image;
    for (uint32_t y = 0; y < r.height; ++y) {
        // Image row y is written at height - 1 - y to match order 1. rows[y] still points at image
        // row y.
        uint8_t* dst = out.pixels.data() + uint64_t(r.height - 1 - y) * stride;
        out.rows[y] = dst;
        const uchar* src = direct.constScanLine(static_cast<int>(y));
        for (uint32_t x = 0; x < r.width; ++x) {
            switch (bits) {
                case 1:
                    // pixelIndex reads the index whatever way the QImage packs it.
                    if (image.pixelIndex(static_cast<int>(x), static_cast<int>(y)))
                        dst[x / 8] = static_cast<uint8_t>(dst[x / 8] | (0x80 >> (x % 8)));
                    break;
                case 4:
                    // Each source byte is read as one index. Two pixels go into a byte, the even
                    // one in the high nibble.
                    dst[x / 2] = static_cast<uint8_t>(dst[x / 2] | ((src[x] & 0x0F) << (x % 2 == 0 ? 4 : 0)));
                    break;
                case 8:
                    dst[x] = src[x];
                    break;
                case 16: {
                    const QRgb c = reinterpret_cast<const QRgb*>(src)[x];
                    // White packs as 0x7FFF in 555 and as 0xFFFF in 565.
                    const uint32_t v = bitmap.Depth() == BitDepth::Bits15
                                           ? ((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3)
                                           : ((qRed(c) >> 3) << 11) | ((qGreen(c) >> 2) << 5) | (qBlue(c) >> 3);
                    // The value is stored low byte first, the same order DrawPicture reads 16-bit
                    // pixels.
                    dst[2 * x] = static_cast<uint8_t>(v);
                    dst[2 * x + 1] = static_cast<uint8_t>(v >> 8);
                    break;
                }
                case 24:
                    SwapRedAndBlue(dst + 3 * x, src + 3 * x);
                    break;
                default:
                    std::memcpy(dst + 4 * x, src + 4 * x, 4);
                    break;
            }
        }
    }
    // The record now points into this struct's buffers. ~SaveRecord clears these pointers again
    // before freeing.
    r.p_bit_data = out.pixels.data();
    r.pp_line_addr = out.rows.data();
}

}  // namespace

// Each sub-image gets its own Bitmap, so Frame is never null for an entry added here.
SubImage& SubImageList::Add() {
    items_.emplace_back();
    items_.back().Frame = std::make_unique<Bitmap>();
    return items_.back();
}

BridgeBitmap::BridgeBitmap() : Formats(FormatTable()) {}

std::string BridgeBitmap::ErrorText(int code) { return msg::ImageResultText(code); }

// The count never drops below zero. A call made when it is already zero still fires Changed.
void BridgeBitmap::EndUpdate() {
    if (updateCount_ > 0) --updateCount_;
    if (updateCount_ == 0) Changed();
}

void BridgeBitmap::Changed() {
    if (updateCount_ == 0 && OnChange) OnChange();
}

// The whole reset sits inside one update, so listeners hear a single change.
void BridgeBitmap::Assign(const Bitmap* source) {
    BeginUpdate();
    SubImages.Clear();
    PlayOrder.Clear();
    KeptImageType = KeptImageFormat = KeptCompression = KeptTime = 0;
    Transparent = false;
    TransparentColor = 0;
    if (source != nullptr)
        SetImage(source->Image(), source->Depth());
    else
        SetImage(QImage(), Depth());
    EndUpdate();
}

void BridgeBitmap::Assign(const BridgeBitmap* source) {
    // Assigning to itself would clear SubImages and PlayOrder before copying them, so it returns
    // at once.
    if (source == this) return;
    BeginUpdate();
    // The Bitmap overload resets the kept values and copies the picture. The fields below then
    // overwrite that reset.
    Assign(static_cast<const Bitmap*>(source));
    if (source != nullptr) {
        KeptImageType = source->KeptImageType;
        KeptImageFormat = source->KeptImageFormat;
        KeptCompression = source->KeptCompression;
        KeptTime = source->KeptTime;
        Transparent = source->Transparent;
        TransparentColor = source->TransparentColor;
        for (int i = 0; i < source->PlayOrder.Count(); ++i) PlayOrder.Add(source->PlayOrder[i]);
        for (int i = 0; i < source->SubImages.Count(); ++i) {
            const SubImage& from = source->SubImages[i];
            SubImage& to = SubImages.Add();
            to.Left = from.Left;
            to.Top = from.Top;
            to.Values = from.Values;
            // Frames are copied by image and depth. Each target gets the new Bitmap that Add made.
            to.Frame->SetImage(from.Frame->Image(), from.Frame->Depth());
        }
    }
    EndUpdate();
}

const ImageFormatInfo* BridgeBitmap::FindFormat(std::string ext) const {
    // A leading dot is dropped and case is ignored, so ".jpeg" finds the JPG entry through its
    // alternate.
    if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
    ext = UpperCaseAscii(ext);
    if (ext.empty()) return nullptr;
    for (const ImageFormatInfo& format : Formats) {
        if (UpperCaseAscii(format.Ext) == ext) return &format;
        // At most five alternates are compared, whatever AltCount says.
        for (int32_t i = 0; i < std::min<int32_t>(format.AltCount, 5); ++i)
            if (UpperCaseAscii(format.AltExt[static_cast<size_t>(i)]) == ext) return &format;
    }
    return nullptr;
}

IRWP_LOAD BridgeBitmap::FindLoader(const std::string& fileName) const {
    const ImageFormatInfo* format = FindFormat(FileExtension(fileName));
    // A file whose extension names no format is read as its content shows.
    if (format == nullptr) format = FindFormat(FileSignatureExtension(fileName));
    return format != nullptr ? format->Load : nullptr;
}

IRWP_SAVE BridgeBitmap::FindSaver(const std::string& ext, int32_t& option, int& mode) const {
    const ImageFormatInfo* format = FindFormat(ext);
    if (format == nullptr) return nullptr;
    // option is written only for JPEG, PBM and TIFF. For other formats it keeps the caller's
    // value. Multi-image formats get mode 2.
    if (format->Ext == "JPG") option = JpegQuality;
    if (format->Ext == "PBM") option = PnmStoredType;
    if (format->Ext == "TIF") option = TiffCompress;
    mode = format->MultiImage ? 2 : 1;
    return format->Save;
}

bool BridgeBitmap::GetSaveCaps(const std::string& ext, SaveDepthSet& saveDepths, SaveDepth& defaultDepth) const {
    const ImageFormatInfo* format = FindFormat(ext);
    if (format == nullptr) return false;
    saveDepths = format->SaveDepths;
    defaultDepth = format->DefaultDepth;
    return true;
}

void BridgeBitmap::LoadRecord(INFOSTR*& record) {
    // Depth is normalised first, so the drawing step only ever sees the depths it accepts.
    NormaliseDepth(record);
    if (record->order == 0) _v_conv(record);
    KeptImageType = record->imgtype;
    KeptImageFormat = record->imgformat;
    KeptCompression = record->compression;
    KeptTime = record->time;
    if (record->play_order != nullptr)
        for (uint32_t i = 0; i < record->play_number; ++i) PlayOrder.Add(record->play_order[i]);
    DrawInto(*this, PictureOf(*record));
    // A colorkey of -1 means no transparent colour. Otherwise only its low 24 bits are kept.
    Transparent = record->colorkey != -1;
    TransparentColor = Transparent ? static_cast<uint32_t>(record->colorkey) & 0xFFFFFF : 0;
    SubImages.Clear();
    const SUBIMGBLOCK* block = record->psubimg;
    // The record itself is image 0, so the blocks supply images 1 and on. The loop also stops
    // early if the block list runs out.
    for (uint32_t i = 1; i < record->imgnumbers && block != nullptr; ++i, block = block->next) {
        SubImage& sub = SubImages.Add();
        sub.Left = block->left;
        sub.Top = block->top;
        sub.Values = {block->dowith, block->userinput, block->time};
        DrawInto(*sub.Frame, PictureOf(*block));
    }
}

void BridgeBitmap::LoadFromFile(const std::string& fileName) { LoadFromFile(fileName, QSize()); }

void BridgeBitmap::LoadFromFile(const std::string& fileName, QSize largestPage) {
    BeginUpdate();
    // Clearing happens inside the outer update, so the load as a whole notifies once.
    Assign(nullptr);
    INFOSTR* record = nullptr;
    try {
        NamingTheFile(fileName, [&] {
            if (Trimmed(fileName).empty()) throw Error(msg::kFileNameEmpty);
            const IRWP_LOAD load = FindLoader(fileName);
            if (load == nullptr) throw Error(msg::kNotSupportFileType);
            // The record is allocated inside the lambda but freed outside it, on both the failure
            // path and the success path.
            record = isirw_alloc_INFOSTR();
            if (record == nullptr) throw Error(ErrorText(ER_MEMORYERR));
            const int code = ReadRecord(Formats, load, fileName, record, largestPage);
            // A damaged file's reader may say what is wrong in more words than its code.
            const std::string damage = code == ER_BADIMAGE ? isirw_last_file_failure() : "";
            if (!damage.empty()) throw Error(damage);
            if (code != ER_SUCCESS) throw Error(ErrorText(code));
            LoadRecord(record);
        });
    } catch (...) {
        // A failed load leaves nothing half drawn behind.
        SubImages.Clear();
        PlayOrder.Clear();
        SetImage(QImage(), Depth());
        isirw_free_INFOSTR(record);
        // EndUpdate runs before the rethrow so that the update count stays balanced.
        EndUpdate();
        throw;
    }
    isirw_free_INFOSTR(record);
    EndUpdate();
}

void BridgeBitmap::SaveToImageFile(const std::string& ext, const std::string& fileName) {
    NamingTheFile(fileName, [&] {
        // The product is taken in 64 bits, so a zero side on either axis is caught.
        if (uint64_t(Width()) * uint64_t(Height()) == 0) throw Error(msg::kImageEmpty);
        if (Trimmed(fileName).empty()) throw Error(msg::kTheFileNameEmpty);
        // options starts zeroed. Only FindSaver sets para, and only for the three formats that
        // have an option.
        SAVESTR options{};
        int mode = 0;
        const IRWP_SAVE save = FindSaver(ext, options.para, mode);
        if (save == nullptr) throw Error(msg::kNoSupportFileType);
        SaveRecord out;
        out.record = isirw_alloc_INFOSTR();
        if (out.record == nullptr) throw Error(ErrorText(ER_MEMORYERR));
        FillRecord(out, *this);
        INFOSTR& r = *out.record;
        r.data_state = 2;
        r.imgtype = KeptImageType;
        r.imgformat = KeptImageFormat;
        r.compression = KeptCompression;
        r.time = KeptTime;
        // Only the main picture is handed to the saver. Sub-images and play order are not written.
        r.imgnumbers = 1;
        r.play_number = 0;
        // When the bitmap has no transparent colour, -1 marks that there is none, as on load.
        r.colorkey = Transparent ? static_cast<int32_t>(TransparentColor & 0xFFFFFF) : -1;
        // 1- and 4-bit data gets the same bit-order conversion that loading applies.
        if (r.bitcount == 1) _1_to_cross(out.record);
        if (r.bitcount == 4) _4_to_cross(out.record);
        const int code = save(fileName.c_str(), out.record, &options);
        // A file that could not be written is named, with the system's reason.
        const std::string fileFailure = code == ER_FILERWERR ? isirw_last_file_failure() : "";
        if (!fileFailure.empty()) throw FileError(fileFailure, fileName);
        if (code != ER_SUCCESS) throw Error(ErrorText(code));
    });
}

}  // namespace tavrin
