#pragma once
// Builds small PE and NE modules with icon resources inside tests, so that
// every reader case (and every malformed variant) is a few lines of data.

#include "platform/ByteReader.h"

#include <string>
#include <utility>
#include <vector>

namespace tavrin {

namespace modules {

// One resource name (numeric ID) with its data in each language, in the
// order given (the first language is the one readers take).
struct Resource {
    uint32_t id = 0;
    std::vector<std::pair<uint16_t, Bytes>> languages;
};

struct ResourceType {
    uint32_t id = 0;
    std::vector<Resource> resources;
};

struct PeOptions {
    bool pe32plus = false;
    std::string sectionName = ".rsrc";
    uint32_t sectionAddress = 0x3000;
};

// A module whose one section holds the resource tree; data directory 2
// points at it.
Bytes Pe(const std::vector<ResourceType>& types, const PeOptions& options = {});

// Shorthand: one language (0x409) per resource.
Resource One(uint32_t id, Bytes data);

// A group directory naming the images (id, bytes in resource).
Bytes Group(const std::vector<std::pair<uint16_t, uint32_t>>& images);

struct NeResource {
    uint16_t id = 0;  // without the high bit
    Bytes data;
};

struct NeOptions {
    uint16_t shift = 4;
    uint32_t checksum = 0;
    Bytes residentNames;  // empty: no resident-name table
};

Bytes Ne(const std::vector<NeResource>& images, const std::vector<NeResource>& groups, const NeOptions& options = {});

// A name table: a length byte and the text of each entry, then 0.
Bytes NameTable(const std::vector<std::string>& entries);

}  // namespace modules

}  // namespace tavrin
