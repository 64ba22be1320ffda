#pragma once
// Runs the outside tools the tests use as oracles (icoutils, ImageMagick).

#include "platform/ByteReader.h"

#include <string>
#include <vector>

namespace tavrin {

namespace tools {

struct Result {
    int exitCode = -1;
    Bytes out;
    std::string err;
};

// Runs program with arguments (no shell), feeding nothing on standard input.
Result Run(const std::string& program, const std::vector<std::string>& arguments);

void WriteFile(const std::string& path, const Bytes& bytes);
Bytes ReadFile(const std::string& path);

}  // namespace tools

}  // namespace tavrin
