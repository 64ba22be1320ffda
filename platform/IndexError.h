#pragma once
// Raised for an index outside a list, as the classic list classes do.

#include <stdexcept>
#include <string>

namespace tavrin {

class IndexError : public std::out_of_range {
public:
    explicit IndexError(long long index)
        : std::out_of_range("List index out of bounds (" + std::to_string(index) + ")") {}
};

}  // namespace tavrin
