/*
 * Maps a file to the reader that should open it without building the format registry. KindOfInput
 * looks the file's extension up in a fixed table of claimed extensions, and only when that gives
 * Unsupported does it look up the extension FileSignatureExtension derives from the content, in
 * the same table. Both answers therefore come from one list, so a format the table lacks is
 * Unsupported whether it is named or only recognised by its bytes.
 */
#include "InputKind.h"

#include "platform/AsciiText.h"
#include "platform/FilePath.h"
#include "platform/FileSignature.h"

#include <array>

namespace tavrin {

namespace {

// One row of the table: an extension in upper case without its dot, and the kind of reader that
// opens it.
struct ClaimedExtension {
    const char* ext;
    InputKind kind;
};

// Every extension the thumbnailer's registry (built-ins, image files, no
// plug-ins) claims, with the kind of its importer: the icon, module and
// library importers, then the image-file importers (ImageBridge's table
// without ICO and CUR), then the SVG importer. test_thumbnailer compares it with the registry.
constexpr std::array kClaimed = {
    ClaimedExtension{"ICO", InputKind::IconFile},       ClaimedExtension{"CUR", InputKind::IconFile},
    ClaimedExtension{"CPL", InputKind::Library},        ClaimedExtension{"OCX", InputKind::Library},
    ClaimedExtension{"ICL", InputKind::Library},        ClaimedExtension{"DLL", InputKind::Library},
    ClaimedExtension{"EXE", InputKind::Library},        ClaimedExtension{"MUN", InputKind::Library},
    ClaimedExtension{"SCR", InputKind::Library},        ClaimedExtension{"SYS", InputKind::Library},
    ClaimedExtension{"DRV", InputKind::Library},        ClaimedExtension{"AX", InputKind::Library},
    ClaimedExtension{"MUI", InputKind::Library},        ClaimedExtension{"EFI", InputKind::Library},
    ClaimedExtension{"ACM", InputKind::Library},        ClaimedExtension{"TSP", InputKind::Library},
    ClaimedExtension{"ANI", InputKind::AnimatedCursor}, ClaimedExtension{"BMP", InputKind::Picture},
    ClaimedExtension{"DIB", InputKind::Picture},        ClaimedExtension{"BW", InputKind::Picture},
    ClaimedExtension{"EMF", InputKind::Picture},        ClaimedExtension{"GIF", InputKind::Picture},
    ClaimedExtension{"JBG", InputKind::Picture},        ClaimedExtension{"JBIG", InputKind::Picture},
    ClaimedExtension{"JPG", InputKind::Picture},        ClaimedExtension{"JPEG", InputKind::Picture},
    ClaimedExtension{"PCD", InputKind::Picture},        ClaimedExtension{"PCDS", InputKind::Picture},
    ClaimedExtension{"PCT", InputKind::Picture},        ClaimedExtension{"PICT", InputKind::Picture},
    ClaimedExtension{"PCX", InputKind::Picture},        ClaimedExtension{"PIC", InputKind::Picture},
    ClaimedExtension{"PIX", InputKind::Picture},        ClaimedExtension{"MATTE", InputKind::Picture},
    ClaimedExtension{"ALPHA", InputKind::Picture},      ClaimedExtension{"MASK", InputKind::Picture},
    ClaimedExtension{"PBM", InputKind::Picture},        ClaimedExtension{"PGM", InputKind::Picture},
    ClaimedExtension{"PPM", InputKind::Picture},        ClaimedExtension{"PNG", InputKind::Picture},
    ClaimedExtension{"PSD", InputKind::Picture},        ClaimedExtension{"RAS", InputKind::Picture},
    ClaimedExtension{"RLA", InputKind::Picture},        ClaimedExtension{"RLE", InputKind::Picture},
    ClaimedExtension{"SGI", InputKind::Picture},        ClaimedExtension{"RGB", InputKind::Picture},
    ClaimedExtension{"RGBA", InputKind::Picture},       ClaimedExtension{"TGA", InputKind::Picture},
    ClaimedExtension{"TIF", InputKind::Picture},        ClaimedExtension{"TIFF", InputKind::Picture},
    ClaimedExtension{"WMF", InputKind::Picture},        ClaimedExtension{"APM", InputKind::Picture},
    ClaimedExtension{"XBM", InputKind::Picture},        ClaimedExtension{"XPM", InputKind::Picture},
    ClaimedExtension{"SVG", InputKind::Picture},        ClaimedExtension{"SVGZ", InputKind::Picture},
};

}  // namespace

// A linear search over the rows in which the first match wins. Case does not matter only because
// ext is upper-cased here and every row is already written in upper case, so a row in lower case
// would never match.
InputKind KindOfExtension(const std::string& ext) {
    // An empty ext matches no row and gives Unsupported.
    const std::string upper = UpperCaseAscii(ext);
    for (const ClaimedExtension& claimed : kClaimed)
        if (upper == claimed.ext) return claimed.kind;
    return InputKind::Unsupported;
}

// Example: "Setup.Exe" gives ".Exe", then "Exe", then Library, and the file is never opened.
// "README" gives an empty extension that no row matches, so its content decides.
InputKind KindOfInput(const std::string& file) {
    std::string ext = FileExtension(file);
    // KindOfExtension takes the extension without its leading dot, so the first character is
    // dropped. An empty extension stays empty.
    if (!ext.empty()) ext.erase(0, 1);
    const InputKind byName = KindOfExtension(ext);
    // As the registry does: only a file no importer claims is looked into.
    return byName != InputKind::Unsupported ? byName : KindOfExtension(FileSignatureExtension(file));
}

}  // namespace tavrin
