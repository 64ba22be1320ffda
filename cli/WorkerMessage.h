#pragma once
// WorkerMessage: what a worker process sends back for one file, as a row
// of fields: MessageWriter appends them, MessageReader reads them back in
// the same order. Numbers are little-endian 64-bit; texts and byte strings
// carry their length first; an icon list is its count, then each icon's
// name, page count and pages. Reading goes through ByteReader, so a short
// or damaged message throws ReadError rather than read out of bounds.

#include "platform/ByteReader.h"

#include <cstdint>
#include <span>
#include <string>

namespace tavrin {

class IconList;

namespace cli {

class MessageWriter {
public:
    void Number(uint64_t value);
    void Flag(bool value) { Number(value ? 1 : 0); }
    void Text(const std::string& text);
    void Icons(const IconList& list);

    // The message written so far, handed over.
    Bytes Take() { return std::move(bytes_); }

private:
    void Raw(std::span<const uint8_t> bytes);

    Bytes bytes_;
};

class MessageReader {
public:
    explicit MessageReader(std::span<const uint8_t> message) : reader_(message) {}

    uint64_t Number();
    bool Flag() { return Number() != 0; }
    std::string Text();
    // Appends the icons to list.
    void Icons(IconList& list);

private:
    std::span<const uint8_t> Raw();

    ByteReader reader_;
    uint64_t at_ = 0;
};

}  // namespace cli

}  // namespace tavrin
