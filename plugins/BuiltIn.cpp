/*
 * Constructors that keep the built-in's fixed facts, passing null and 0 to their bases.
 */
#include "BuiltIn.h"

TBuiltInImport::TBuiltInImport(const TBuiltInFacts& facts, std::initializer_list<const char*> furtherExtensions)
    : TIconImport(nullptr, 0), facts_(facts) {
    for (const char* extension : furtherExtensions) Extensions.emplace_back(extension);
}

TBuiltInExport::TBuiltInExport(const TBuiltInFacts& facts) : TIconExport(nullptr, 0), facts_(facts) {}
