#pragma once
// The message an operation fails with, for tests of what a fault says.

#include "platform/Error.h"

#include <string>

namespace tavrin {

// The message of the Error operation throws; "" when it succeeds.
template <class Operation>
std::string FailureOf(Operation&& operation) {
    try {
        operation();
    } catch (const Error& e) {
        return e.what();
    }
    return {};
}

}  // namespace tavrin
