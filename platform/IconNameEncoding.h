#pragma once
// Icon names are 8-bit strings as the files store them. On screen they are
// UTF-8 when the bytes are valid UTF-8 and Windows-1252 otherwise; names the
// user types are stored as UTF-8.

#include "AsciiText.h"

#include <QString>

#include <string>

namespace tavrin {

QString NameToText(const std::string& name);

// At most maxBytes bytes of UTF-8, never cutting a character in two.
std::string TextToName(const QString& text, size_t maxBytes = kPluginTextLength);

}  // namespace tavrin
