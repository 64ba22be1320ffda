#pragma once
// The thumbnail taken straight from the file: when the page to show of the
// file's first icon is a PNG that goes out as it is (PassesUnchanged), its
// bytes, found without decoding anything and without Qt. This is the whole
// job for an icon, cursor, animated cursor or module holding a PNG page of
// the size asked for, the common case of 256-pixel thumbnails.

#include "platform/ByteReader.h"

#include <optional>
#include <string>

namespace tavrin {

// The first icon is found as FirstIcon finds it (a module range by range:
// its directories, its first group's page headers, then the one page).
// Nothing for any other kind of file or page, and for a file these readers
// cannot take: FirstIcon then reads it and says what is wrong.
std::optional<Bytes> DirectThumbnail(const std::string& file, int size);

}  // namespace tavrin
