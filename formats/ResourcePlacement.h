#pragma once
// Writes a new resource tree into a PE module. The tree goes where the old
// one was when it fits there (or grows the resource section when that is
// the last section); otherwise into a new last section ".rsrc", with data
// directory 2 pointing at it. No section moves in memory. The old resource
// section's bytes then leave the file where the raw data behind them can
// move down (its header stays, renamed and without raw data, so that the
// memory layout is kept); otherwise they stay as they were. The data
// appended after the sections (and the COFF symbol table within it) moves
// with the sections' end. The headers that describe the layout and a
// non-zero checksum are brought up to date.

#include "platform/ByteReader.h"

namespace tavrin {

class PeImage;
class ResourceTree;

struct RebuiltProgram {
    Bytes file;
    bool movedToNewSection = false;
};

// image with tree as its resources. With stripSignature the certificate
// table (data directory 4) is removed too. Throws Error when the module has
// no room for a section it needs or would grow past 4 GB.
RebuiltProgram WithResourceTree(const PeImage& image, const ResourceTree& tree, bool stripSignature);

}  // namespace tavrin
