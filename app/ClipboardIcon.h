#pragma once
// Icons through the desktop clipboard, by way of Dibwerk: a page of an icon
// goes on as a picture other programs can paste, and a picture on the
// clipboard comes off as a one-page icon. Both need the QGuiApplication's
// thread.

#include "platform/ByteReader.h"

#include <cstdint>
#include <optional>
#include <string>

class QMimeData;

namespace tavrin {

class Icon;

// The icon image put on the clipboard for icon: its page nearest 32 x 32,
// as it is when it is a DIB, converted to a 24-bit DIB page when it is PNG.
// Throws Error when the page fails the size rule or cannot be converted.
Bytes ClipboardIconImage(Icon& icon);

// Puts icon's picture on the clipboard. Throws Error on failure.
void CopyIconToClipboard(Icon& icon);

// The length of a packed DIB as its header states it (header, colour table,
// pixel rows); nothing when the 40 header bytes state an impossible DIB.
std::optional<uint64_t> PackedDibLength(const ByteReader& header);

// Appends the clipboard's picture to icon as one page (its own size, each
// side cut to 128). Throws Error when the clipboard holds no picture or the
// picture cannot be made an icon page.
void IconFromClipboard(Icon& icon);

// Whether the clipboard content is a picture (what the paste command needs).
bool HoldsPicture(const QMimeData* mime);

}  // namespace tavrin
