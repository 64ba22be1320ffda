#pragma once
// Saving one icon under a name the user chose in a save dialog, through the
// exporter of the chosen type. Exporters name their files after the icon
// (and, for picture types, after each page), so the icon is exported as a
// copy that carries the chosen name; the document's icon is not touched.
//
// The export runs in a scratch folder beside the target, and its files
// then move into the target's folder: the chosen file itself is replaced
// only once the export has written its successor, and any other name that
// is already taken gets "_1", "_2", ... as the exporters do it.

#include <string>

namespace tavrin {

class Exporter;
class Icon;

// target: the chosen path, whose name without extension names the copy.
// libraryName: what the exporter may use for unnamed icons. Throws Error
// with the exporter's or the file system's message; files the exporter
// wrote before failing are kept, as a direct export keeps them.
void SaveIconAs(const Exporter& exporter, const Icon& icon, const std::string& target, const std::string& libraryName);

}  // namespace tavrin
