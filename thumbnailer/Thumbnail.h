#pragma once
// The picture a file manager shows for an icon file, library or module: the
// first icon, its page nearest the requested size, as a PNG file's bytes.

#include "platform/ByteReader.h"
#include "platform/PageHeader.h"

#include <span>
#include <string>

namespace tavrin {

class FirstIcon;

// The page to show at size x size, of pages with these headers: the
// smallest at least that large, else the largest; the deepest of pages of
// one size.
int ThumbnailPage(std::span<const PageHeader> pages, int size);

// The thumbnail of icon no larger than size x size, as PNG bytes with its
// transparency. A PNG page that needs no scaling is passed on unchanged,
// without being decoded.
bool RenderThumbnail(const FirstIcon& icon, int size, Bytes& png, std::string& error);

}  // namespace tavrin
