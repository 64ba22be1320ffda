#pragma once
// The picture a file manager shows for an icon file, library or module: the
// first icon, its page nearest the requested size, as a PNG file's bytes.

#include "ThumbnailPage.h"

#include "platform/ByteReader.h"

#include <string>

namespace tavrin {

class FirstIcon;

// The thumbnail of icon no larger than size x size, as PNG bytes with its
// transparency: the page ThumbnailPage picks, as it is when it
// PassesUnchanged, else decoded, scaled down where it is larger, encoded.
bool RenderThumbnail(const FirstIcon& icon, int size, Bytes& png, std::string& error);

}  // namespace tavrin
