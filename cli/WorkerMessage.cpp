#include "WorkerMessage.h"

#include "model/IconList.h"

namespace tavrin {

namespace cli {

void MessageWriter::Number(uint64_t value) {
    PutU32(bytes_, static_cast<uint32_t>(value));
    PutU32(bytes_, static_cast<uint32_t>(value >> 32));
}

void MessageWriter::Raw(std::span<const uint8_t> bytes) {
    Number(bytes.size());
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void MessageWriter::Text(const std::string& text) {
    Raw(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void MessageWriter::Icons(const IconList& list) {
    Number(static_cast<uint64_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i) {
        const Icon& icon = list[i];
        Text(icon.Name());
        Number(static_cast<uint64_t>(icon.PageCount()));
        for (int p = 0; p < icon.PageCount(); ++p) Raw(icon.Page(static_cast<uint16_t>(p)));
    }
}

uint64_t MessageReader::Number() {
    const uint64_t value = reader_.U64(at_);
    at_ += 8;
    return value;
}

std::span<const uint8_t> MessageReader::Raw() {
    const uint64_t size = Number();
    const std::span<const uint8_t> bytes = reader_.Slice(at_, size);
    at_ += size;
    return bytes;
}

std::string MessageReader::Text() {
    const std::span<const uint8_t> bytes = Raw();
    return std::string(bytes.begin(), bytes.end());
}

void MessageReader::Icons(IconList& list) {
    const uint64_t count = Number();
    for (uint64_t i = 0; i < count; ++i) {
        auto icon = std::make_unique<Icon>();
        icon->SetName(Text());
        const uint64_t pages = Number();
        for (uint64_t p = 0; p < pages; ++p) {
            const std::span<const uint8_t> page = Raw();
            // The pages passed this test in the worker; one that fails it now was damaged on the way.
            if (!icon->AddImage(page)) throw ReadError("a worker's icon page is damaged", at_);
        }
        list.Add(std::move(icon));
    }
}

}  // namespace cli

}  // namespace tavrin
