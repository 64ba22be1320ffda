// Windows cursor scheme .inf files: encodings, sections, [Strings]
// substitution, registry lines. Whatever is found names one file per role,
// a bare file name.

#include "formats/CursorScheme.h"

#include "platform/Error.h"

using namespace tavrin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const CursorSchemeInf scheme = ParseCursorSchemeInf({data, size});
        for (const auto& [role, file] : scheme.files) {
            if (file.empty() || file.find_first_of("\\/") != std::string::npos) __builtin_trap();
        }
    } catch (const Error&) {
    }
    return 0;
}
