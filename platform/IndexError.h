#pragma once
// Raised for an index outside a list, as the classic list classes do.

#include "Error.h"
#include "Messages.h"

namespace tavrin {

class IndexError : public Error {
public:
    explicit IndexError(long long index) : Error(msg::IndexOutOfBounds(index)) {}
};

}  // namespace tavrin
