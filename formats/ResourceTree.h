#pragma once
// The whole resource tree of a PE module in memory: types, names and
// languages with each resource's data and code page, read from the module
// and written again in the layout linkers use (all directories, then the
// name strings, then the data entries, then the data, each piece aligned).
// Everything not changed in memory is written back as it was read, each
// directory table in the order the format asks for (named entries by name,
// then numbered ones by ID), and every data entry pointing inside the
// section, an empty one included. Data read from the module stays a view
// into the module's bytes, which must outlive the tree; only data set in
// memory is owned.

#include "platform/ByteReader.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tavrin {

class PeImage;

// A type or resource name: a numeric ID or a UTF-16 string.
struct ResourceName {
    bool named = false;
    uint32_t id = 0;
    std::u16string text;

    static ResourceName Id(uint32_t id) { return {false, id, {}}; }
    // "14", or the name in UTF-8.
    std::string Label() const;
    bool operator==(const ResourceName& other) const = default;
};

// The header fields of one directory table, kept as the module had them.
struct ResourceDirectoryHeader {
    uint32_t characteristics = 0;
    uint32_t timeDateStamp = 0;
    uint16_t majorVersion = 0;
    uint16_t minorVersion = 0;
};

class ResourceTree {
public:
    struct Language {
        uint32_t id = 0;
        uint32_t codePage = 0;
        uint32_t reserved = 0;
        std::span<const uint8_t> stored;  // in the module's bytes
        std::optional<Bytes> owned;       // set in memory; replaces stored

        std::span<const uint8_t> Data() const { return owned ? std::span<const uint8_t>(*owned) : stored; }
    };
    struct Resource {
        ResourceName name;
        ResourceDirectoryHeader header;
        std::vector<Language> languages;
    };
    struct Type {
        ResourceName name;
        ResourceDirectoryHeader header;
        std::vector<Resource> resources;

        Resource* Find(const ResourceName& resource);
        // Inserts resource where its ID sorts among the numbered ones.
        Resource& Add(Resource resource);
    };

    // The tree data directory 2 points at; empty when the module has none.
    // Throws msg::kProgramResourcesDamaged when a directory loops, nests
    // deeper than type, name and language, or anything lies outside the
    // module's sections.
    static ResourceTree Read(const PeImage& image);

    // Appends the tree as the bytes of a resource section whose first byte
    // is at address rva of the image. Reserving room in out beforehand
    // spares copying what out already holds as it grows.
    void AppendSerialized(Bytes& out, uint32_t rva) const;
    // The number of bytes AppendSerialized appends.
    uint64_t SerializedSize() const;

    Type* FindType(uint32_t id);
    // The type with numeric ID id, added in order when missing.
    Type& TypeWithId(uint32_t id);

    ResourceDirectoryHeader header;
    std::vector<Type> types;
};

}  // namespace tavrin
