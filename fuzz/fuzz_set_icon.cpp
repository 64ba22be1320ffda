// Putting an icon into any bytes taken as a Windows program: either a
// refusal with a message, or a program in which both our listing and the
// library reader find the group written, holding exactly the icon's pages.

#include "formats/IconLibraryFile.h"
#include "formats/ProgramIcons.h"
#include "model/IconList.h"

#include <cstdlib>
#include <memory>
#include <span>

using namespace tavrin;

namespace {

// A 16 x 16 page of 4 bits per pixel: header, 16 colours, pixels, mask.
Bytes Page16(uint8_t shade) {
    Bytes page;
    const uint32_t header[] = {40, 16, 32};
    for (uint32_t v : header) PutU32(page, v);
    PutU16(page, 1);
    PutU16(page, 4);
    page.resize(40, 0);
    for (int i = 0; i < 16; ++i) PutU32(page, uint32_t(i) * 0x101010u);
    page.insert(page.end(), 16 * 8, shade);
    page.insert(page.end(), 16 * 4, 0);
    return page;
}

const Icon& TheIcon() {
    static const std::unique_ptr<Icon> icon = [] {
        auto made = std::make_unique<Icon>();
        if (!made->AddImage(Page16(0x12)) || !made->AddImage(Page16(0x34))) std::abort();
        return made;
    }();
    return *icon;
}

void ExpectListed(const Bytes& program, const std::string& label) {
    for (const ProgramIconGroup& group : ListProgramIconGroups(program)) {
        if (group.label != label) continue;
        if (group.pages.size() != size_t(TheIcon().PageCount())) std::abort();
        for (size_t p = 0; p < group.pages.size(); ++p)
            if (group.pages[p] != TheIcon().Page(static_cast<uint16_t>(p))) std::abort();
        return;
    }
    std::abort();
}

bool LibraryReaderReads(std::span<const uint8_t> program, IconList& list) {
    try {
        IconLibraryFile().ReadPeLibrary(program, list);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The writer keeps every other resource as it was, so a program the
// library reader refuses is refused after the change too; one it reads, it
// must read with the icon put in.
void ExpectReadBack(std::span<const uint8_t> original, const Bytes& program) {
    IconList before;
    if (!LibraryReaderReads(original, before)) return;
    IconList list;
    if (!LibraryReaderReads(program, list)) std::abort();
    for (int i = 0; i < list.Count(); ++i)
        if (list[i].SameAs(TheIcon())) return;
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes written;
    PutIconResult result;
    try {
        written =
            PutIconIntoProgram(std::span<const uint8_t>(data, size), TheIcon(), {}, SignaturePolicy::Strip, &result);
    } catch (const Error&) {
        return 0;  // refused with a message
    }
    ExpectListed(written, result.groupLabel);
    ExpectReadBack(std::span<const uint8_t>(data, size), written);
    return 0;
}
