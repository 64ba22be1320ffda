#pragma once
// SearchImporters: which importer a folder search (the program's search
// dialog, tavrin-cli -r) reads a file it meets with. The search goes by
// extension alone: a file is read by the importer its extension names, or
// passed over when none does; files are not opened to learn what they
// are. Pictures are passed over too, as the search never turns images into
// icons. Each extension is looked up once (the registry compares it with
// every importer's every extension).

#include <string>
#include <unordered_map>

namespace tavrin {

class FormatRegistry;
class Importer;

class SearchImporters {
public:
    explicit SearchImporters(const FormatRegistry& registry) : registry_(registry) {}

    // The importer of the file at path; null for a file the search passes over.
    const Importer* For(const std::string& path);

private:
    const FormatRegistry& registry_;
    std::unordered_map<std::string, const Importer*> byExtension_;  // upper case
};

}  // namespace tavrin
