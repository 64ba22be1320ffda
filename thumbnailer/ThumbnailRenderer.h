#pragma once
// The program's way to the render part (RenderPart.h), opened the first
// time a thumbnail needs decoding.

#include "PartLibrary.h"
#include "RenderPart.h"

#include "platform/ByteReader.h"

#include <string>

namespace tavrin {

class ThumbnailRenderer {
public:
    // The thumbnail of file no larger than size x size as PNG bytes. False,
    // with the reason in error, when there is none.
    bool Render(const std::string& file, int size, Bytes& png, std::string& error);

private:
    PartLibrary part_{TAVRIN_RENDER_PART_LIBRARY, TAVRIN_RENDER_PART_ENTRY};
};

}  // namespace tavrin
