#pragma once
// Which reader a file goes to: the importer the program's registry would
// pick for it (by its extension when an importer claims that, else by its
// content), named without building the registry, so that a thumbnail of an
// icon or a module loads none of the picture readers.

#include <string>

namespace tavrin {

enum class InputKind {
    IconFile,        // .ico, .cur: the icon importer
    AnimatedCursor,  // .ani: its first frame
    Library,         // icon libraries and modules read whole pages (.icl, .dll, .exe, .cpl, ...)
    Picture,         // every other format of the image importers
    Unsupported,     // no importer reads it
};

// The kind of reader for the importer that claims ext (upper or lower
// case, no dot); Unsupported when none does.
InputKind KindOfExtension(const std::string& ext);

// The kind of reader for file: its extension's, or, when no importer
// claims its extension, its content's (see FileSignature).
InputKind KindOfInput(const std::string& file);

}  // namespace tavrin
