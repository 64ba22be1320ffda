/*
 * Builds the list of formats that export and extract accept, and prints it as a help table.
 * DistinctExporters walks the registry in order and keeps the first exporter for each lower-cased
 * extension. PrintFormatTable uses that same list, so the table shows exactly the formats that
 * --format takes, and it marks each one as writing a folder or a single file according to
 * WritesIntoFolder.
 */
#include "ExportFormats.h"

#include "OutputPaths.h"

#include "platform/AsciiText.h"
#include "plugins/FormatRegistry.h"

#include <algorithm>
#include <string>

namespace tavrin {

namespace cli {

std::vector<Exporter*> DistinctExporters(const FormatRegistry& registry) {
    std::vector<Exporter*> distinct;
    std::vector<std::string> formats;
    for (int i = 0; i < registry.ExporterCount(); ++i) {
        Exporter* exporter = registry.GetExporter(i);
        const std::string format = LowerCaseAscii(exporter->GetExtension());
        // An exporter with an empty extension is skipped. The comparison is on the lower-cased
        // extension, so with "PNG" listed before "png" only the first of the two is kept.
        if (format.empty() || std::find(formats.begin(), formats.end(), format) != formats.end()) continue;
        formats.push_back(format);
        distinct.push_back(exporter);
    }
    return distinct;
}

void PrintFormatTable(const FormatRegistry& registry, std::ostream& out) {
    out << "\nFormats (--format FORMAT) and what --out names for each: a folder that gets a file\n"
           "per icon or picture, or the one file that gets all icons.\n";
    for (Exporter* exporter : DistinctExporters(registry)) {
        std::string format = LowerCaseAscii(exporter->GetExtension());
        // Pads the name to at least 10 characters and always leaves at least one space. For
        // example, "ico" gets 7 spaces, while a 12-character name gets just 1, so the column stays
        // readable.
        format.resize(std::max<size_t>(format.size() + 1, 10), ' ');
        out << "  " << format << (WritesIntoFolder(*exporter) ? "folder  " : "file    ") << exporter->GetDescription()
            << " (." << LowerCaseAscii(exporter->GetExtension()) << ")\n";
    }
}

}  // namespace cli

}  // namespace tavrin
