#pragma once
// Icon names are stored as the bytes the file held. They are shown as UTF-8
// when they are valid UTF-8, otherwise as Windows-1252 (what Windows tools
// wrote them in).

#include <QString>

#include <string>

namespace tavrin {

QString DisplayText(const std::string& bytes);

}  // namespace tavrin
