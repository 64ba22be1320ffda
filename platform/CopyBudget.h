#pragma once
// Directories inside icon files may name the same stored image many times
// (every icon group of a library can name one image, up to 65,535 times
// each), and every mention becomes a private copy. Readers spend from a
// budget proportional to the file's size before each copy, so that a small
// file can never ask for unbounded memory.

#include "Error.h"
#include "Messages.h"

#include <cstdint>

namespace tavrin {

class CopyBudget {
public:
    // Room for each stored byte copied a few times over, plus slack for
    // small files whose images are legitimately shared.
    static constexpr uint64_t kTimesFileSize = 4;
    static constexpr uint64_t kSlack = uint64_t(64) << 20;

    explicit CopyBudget(uint64_t fileSize) : left_(fileSize * kTimesFileSize + kSlack) {}

    // Takes bytes from the budget; raises Error when they are not there,
    // before anything was copied.
    void Spend(uint64_t bytes) {
        if (bytes > left_) throw Error(msg::kTooManyImagesForFile);
        left_ -= bytes;
    }

private:
    uint64_t left_;
};

}  // namespace tavrin
