#pragma once
// Reading and writing through ImageMagick's MagickWand, always with the
// format named explicitly so that nothing is guessed from the file's bytes.

#include "Records.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavrin::kxgraph {

// Decodes bytes as format. With multi, every image of the file becomes a
// frame (left/top from its page offset; frame values delay, disposal and
// the image's index); otherwise only the first.
std::vector<Frame> MagickDecode(std::span<const uint8_t> bytes, const char* format, bool multi);

// Reader body shared by the MagickWand formats: file -> record.
int MagickLoadFile(const char* filename, INFOSTR* info, const char* format, bool multi);

// Writer body: record -> file of format, options as documented in
// kxgraph.h for JPEG, PNM and TIFF.
int MagickSaveFile(const char* filename, INFOSTR* info, const SAVESTR* options, const char* format);

// Reads a whole file for a reader; throws FileError (ER_FILERWERR).
std::vector<uint8_t> ReadInput(const char* filename);
// Writes a finished file for a writer, replacing the old one only when
// complete; throws FileError (ER_FILERWERR).
void WriteOutput(const char* filename, std::span<const uint8_t> bytes);

}  // namespace tavrin::kxgraph
