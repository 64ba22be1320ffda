// The readers and writers that ImageMagick serves, each with the format
// named explicitly.

#include "MagickCodec.h"

using tavrin::kxgraph::MagickLoadFile;
using tavrin::kxgraph::MagickSaveFile;

// Defines <prefix>_load_image for the named format; multi asks for every frame and not just the
// first.
#define KX_MAGICK_READER(prefix, format, multi)                    \
    int prefix##_load_image(const char* filename, INFOSTR* info) { \
        return MagickLoadFile(filename, info, format, multi);      \
    }
// Defines <prefix>_save_image; the options' para value selects the JPEG quality, or the PNM and
// TIFF encoding.
#define KX_MAGICK_WRITER(prefix, format)                                                   \
    int prefix##_save_image(const char* filename, INFOSTR* info, const SAVESTR* options) { \
        return MagickSaveFile(filename, info, options, format);                            \
    }

extern "C" {
// Only GIF is read with every frame. bw and sgi both read SGI.
KX_MAGICK_WRITER(bmp, "BMP")
KX_MAGICK_READER(bw, "SGI", false)
KX_MAGICK_READER(gif, "GIF", true)
KX_MAGICK_READER(jbig, "JBIG", false)
KX_MAGICK_READER(jpeg, "JPEG", false)
KX_MAGICK_WRITER(jpeg, "JPEG")
KX_MAGICK_READER(pcd, "PCD", false)
KX_MAGICK_READER(pct, "PICT", false)
KX_MAGICK_READER(pcx, "PCX", false)
KX_MAGICK_WRITER(pcx, "PCX")
KX_MAGICK_READER(pix, "PIX", false)
KX_MAGICK_READER(pnm, "PNM", false)
KX_MAGICK_WRITER(pnm, "PNM")
KX_MAGICK_READER(png, "PNG", false)
KX_MAGICK_READER(psd, "PSD", false)
KX_MAGICK_READER(ras, "SUN", false)
KX_MAGICK_WRITER(ras, "SUN")
KX_MAGICK_READER(rle, "RLE", false)
KX_MAGICK_READER(sgi, "SGI", false)
KX_MAGICK_WRITER(sgi, "SGI")
KX_MAGICK_READER(tga, "TGA", false)
KX_MAGICK_WRITER(tga, "TGA")
KX_MAGICK_READER(tiff, "TIFF", false)
KX_MAGICK_WRITER(tiff, "TIFF")
KX_MAGICK_READER(wmf, "WMF", false)
KX_MAGICK_READER(xbm, "XBM", false)
KX_MAGICK_WRITER(xbm, "XBM")
KX_MAGICK_READER(xpm, "XPM", false)
KX_MAGICK_WRITER(xpm, "XPM")

int jpeg_load_image_reduced(const char* filename, INFOSTR* info, uint32_t min_width, uint32_t min_height) {
    // A nonzero minimum on both sides lets libjpeg decode at a reduced scale that keeps each side
    // at least that large. A zero in either side decodes at full size.
    return MagickLoadFile(filename, info, "JPEG", false, {min_width, min_height});
}
}
