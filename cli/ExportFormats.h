#pragma once
// The formats export and extract write, as --format takes them.

#include <ostream>
#include <vector>

namespace tavrin {

class Exporter;
class FormatRegistry;

namespace cli {

// Every exporter whose extension no earlier one has, in the registry's
// order: the formats --format takes (FindExporter finds the first).
std::vector<Exporter*> DistinctExporters(const FormatRegistry& registry);

// The table of formats below the help of export: each with what --out
// names for it, its description and the extension it writes.
void PrintFormatTable(const FormatRegistry& registry, std::ostream& out);

}  // namespace cli

}  // namespace tavrin
