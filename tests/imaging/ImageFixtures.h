#pragma once
// Image files for the bridge tests: a test pattern, files of every format
// made from it by ImageMagick's convert, and metafiles built byte by byte.

#include "platform/ByteReader.h"

#include <QImage>

#include <string>
#include <vector>

namespace tavrin {

namespace fixtures {

// w x h, every pixel a different colour (a smooth one when smooth is set,
// which lossy formats keep close).
QImage Pattern(int width, int height, bool smooth = false);
// Black and white squares.
QImage Checker(int width, int height);

// Largest difference of any colour channel (alpha ignored); 255 when the
// sizes differ.
int MaxDiff(const QImage& a, const QImage& b);

// Writes image as PNG through Qt, then runs `convert <png> args...
// <prefix><out>`. False (with the tool's message in error) when it fails.
bool Convert(const QImage& image, const std::vector<std::string>& args, const std::string& prefix,
             const std::string& out, std::string& error);

// A placeable Windows metafile and an enhanced metafile, each a 40 x 30
// picture filled with one colour.
Bytes SolidWmf(QRgb colour);
Bytes SolidEmf(QRgb colour);

// An animated cursor of the given frame streams, play sequence and rates
// (either may be empty to leave the chunk out).
Bytes Ani(const std::vector<Bytes>& frames, const std::vector<uint32_t>& sequence, const std::vector<uint32_t>& rates);

}  // namespace fixtures

}  // namespace tavrin
