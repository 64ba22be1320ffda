#pragma once
// The bodies of the C entry points of our own codecs: a reader turns the
// file's bytes into frames for the record, a writer turns the record's
// image into the file's bytes. Failures become result codes in one place.

#include "kxgraph/MagickCodec.h"
#include "kxgraph/Records.h"

namespace tavrin::kxgraph {

// decode: file bytes -> std::vector<Frame>.
template <typename Decode>
int LoadEntry(const char* filename, INFOSTR* info, Decode decode) {
    if (info == nullptr) return ER_SYSERR;
    return Guard([&] { StoreFrames(*info, decode(ReadInput(filename))); });
}

// encode: Frame -> file bytes.
template <typename Encode>
int SaveEntry(const char* filename, INFOSTR* info, Encode encode) {
    if (info == nullptr) return ER_SYSERR;
    return Guard([&] { WriteOutput(filename, encode(LoadFrame(*info))); });
}

}  // namespace tavrin::kxgraph
