#pragma once
// What a file is by its first bytes, for files whose extension names no
// format the program reads: installers and downloads without extension,
// pictures saved as .dat. A format is named by the extension its files
// usually carry (upper case, no dot), so that whoever picks readers by
// extension picks the same reader for the content:
//   EXE  a module ("MZ"): PE or NE, icon libraries among them
//   ICO, CUR  an icon or cursor directory
//   ANI  an animated cursor (RIFF "ACON")
//   ICNS an Apple icon file ("icns")
//   XCUR an Xcursor file ("Xcur"), which usually has no extension at all
//   PNG JPG GIF BMP TIF PSD PCX SGI RAS XPM PBM WMF EMF PIC RLE  pictures
// Formats without a signature of their own (TGA, PIX, RLA, XBM, JBIG) and
// those whose mark lies far into the file (PhotoCD, PICT) are not guessed.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tavrin {

// How many bytes from the start of a file the recognition looks at.
constexpr size_t kSignatureSize = 256;

// The format whose signature head starts with; "" when none fits. head is
// at most the file's first kSignatureSize bytes; fileSize is the whole
// file's size, against which header offsets are checked.
std::string SignatureExtension(std::span<const uint8_t> head, uint64_t fileSize);

// The same for the file at path, of which at most kSignatureSize bytes are
// read. "" for anything but a readable regular file: pipes, devices and
// folders are never read.
std::string FileSignatureExtension(const std::string& path);

}  // namespace tavrin
