#pragma once
// The picture a file manager shows for an icon file, library or module: the
// first icon, its page nearest the requested size, as a PNG file's bytes.

#include "platform/ByteReader.h"

#include <memory>
#include <span>
#include <string>

namespace tavrin {

class FormatRegistry;
class Icon;

// The first icon of file: an animated cursor through its first frame,
// everything else through the registry's importer for it (by extension, or
// by content when no importer claims the extension).
// Null with a reason in error when the file holds no icon.
std::unique_ptr<Icon> LoadFirstIcon(FormatRegistry& registry, const std::string& file, std::string& error);

// The page of icon to show at size x size: the smallest at least that
// large, else the largest; the deepest of pages of one size.
int ThumbnailPage(const Icon& icon, int size);

// The thumbnail of icon no larger than size x size, as PNG bytes with its
// transparency. A PNG page that needs no scaling is passed on unchanged.
bool RenderThumbnail(const Icon& icon, int size, Bytes& png, std::string& error);

// The first frame of an animated cursor (RIFF "ACON") as an ICO/CUR
// stream; an empty span when the file holds none.
std::span<const uint8_t> FirstAniFrame(std::span<const uint8_t> file);

}  // namespace tavrin
