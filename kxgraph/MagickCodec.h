#pragma once
// Reading and writing through ImageMagick's MagickWand, always with the
// format named explicitly so that nothing is guessed from the file's bytes.

#include "Records.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavrin::kxgraph {

// The least a caller needs of a picture, for a reader that may decode it
// at a reduced scale (IRWP_LOAD_REDUCED); 0 on either side: the whole picture.
struct MinimumSize {
    uint32_t width = 0;
    uint32_t height = 0;
};

// Decodes bytes as format. With multi, every image of the file becomes a
// frame (left/top from its page offset; frame values delay, disposal and
// the image's index); otherwise only the first. A JPEG comes at a reduced
// scale when minimum allows one (see IRWP_LOAD_REDUCED); other formats
// always whole.
std::vector<Frame> MagickDecode(std::span<const uint8_t> bytes, const char* format, bool multi,
                                MinimumSize minimum = {});

// Reader body shared by the MagickWand formats: file -> record.
int MagickLoadFile(const char* filename, INFOSTR* info, const char* format, bool multi, MinimumSize minimum = {});

// Writer body: record -> file of format, options as documented in
// kxgraph.h for JPEG, PNM and TIFF.
int MagickSaveFile(const char* filename, INFOSTR* info, const SAVESTR* options, const char* format);

// Reads a whole file for a reader; throws FileError (ER_FILERWERR).
std::vector<uint8_t> ReadInput(const char* filename);
// Writes a finished file for a writer, replacing the old one only when
// complete; throws FileError (ER_FILERWERR).
void WriteOutput(const char* filename, std::span<const uint8_t> bytes);

}  // namespace tavrin::kxgraph
