#pragma once
// The one place where a failure thrown inside an operation becomes what its
// caller reads: false plus a message for the edges that show one (a
// command of the program, a command of tavrin-cli, the plug-in adapter), a
// text buffer or a result code for the C interfaces. Only the edges of
// operations use these; everything below them throws.

#include "AsciiText.h"
#include "Error.h"
#include "Messages.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>

namespace tavrin {

// Runs operation, which returns bool (its own verdict) or nothing (success).
// A throw becomes false, with report called on the failure's text: the
// message of a tavrin::Error or any std::exception, outOfMemory for a failed
// allocation, nothing for anything else.
template <class Report, class Operation>
bool CaptureFailureWith(std::string_view outOfMemory, Report&& report, Operation&& operation) {
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Operation&>>) {
            operation();
            return true;
        } else {
            return static_cast<bool>(operation());
        }
    } catch (const std::bad_alloc&) {
        report(outOfMemory);
    } catch (const std::exception& e) {  // tavrin::Error and the library's own
        report(std::string_view(e.what()));
    } catch (...) {
        report(std::string_view());
    }
    return false;
}

// The message goes to error, cut to kPluginTextLength bytes.
template <class Operation>
bool CaptureFailure(std::string& error, Operation&& operation) {
    return CaptureFailureWith(
        msg::kOutOfMemory, [&](std::string_view text) { error = CutToPluginTextLength(std::string(text)); }, operation);
}

// For a C interface's error buffer of size bytes: the text is cut to fit
// and ended by a zero byte. A null buffer receives nothing.
template <class Operation>
bool CaptureFailure(char* buffer, size_t size, std::string_view outOfMemory, Operation&& operation) {
    return CaptureFailureWith(
        outOfMemory,
        [&](std::string_view text) {
            if (buffer == nullptr || size == 0) return;
            const size_t length = std::min(text.size(), size - 1);
            if (length > 0) std::memcpy(buffer, text.data(), length);  // an empty view may hold no pointer
            buffer[length] = '\0';
        },
        operation);
}

// The result codes of a C interface that answers with codes.
struct ResultCodes {
    int success;
    int outOfMemory;
    int otherwise;  // a failure codeOf does not name
};

// For a C interface with result codes: codes.success when operation
// returns; for a tavrin::Error the code codeOf gives it, for a failed
// allocation codes.outOfMemory, for anything else codes.otherwise.
template <class CodeOf, class Operation>
int CaptureFailureCode(const ResultCodes& codes, CodeOf&& codeOf, Operation&& operation) {
    try {
        operation();
        return codes.success;
    } catch (const Error& e) {
        return codeOf(e);
    } catch (const std::bad_alloc&) {
        return codes.outOfMemory;
    } catch (...) {
        return codes.otherwise;
    }
}

}  // namespace tavrin
