#pragma once
// Raised for an index outside a list; the message names the index.

#include "Error.h"
#include "Messages.h"

namespace tavrin {

class IndexError : public Error {
public:
    explicit IndexError(long long index) : Error(msg::IndexOutOfBounds(index)) {}
};

}  // namespace tavrin
