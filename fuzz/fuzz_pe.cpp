// Icon libraries and module icons in the PE form: the resource walk, group
// directories, the name table; whatever is read must survive being written
// as a library and read back. Read from a file, range by range, the input
// must give the same icons as from memory, and its listing their outline.

#include "MemoryFile.h"
#include "formats/IconOutline.h"
#include "formats/IconLibraryFile.h"
#include "model/IconList.h"

#include <cstdlib>
#include <span>
#include <stdexcept>
#include <string>

using namespace tavrin;

namespace {

bool SameOutline(const std::vector<IconOutline>& a, const std::vector<IconOutline>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name || a[i].pages.size() != b[i].pages.size()) return false;
        for (size_t p = 0; p < a[i].pages.size(); ++p) {
            const PageOutline &x = a[i].pages[p], &y = b[i].pages[p];
            if (x.size != y.size || x.header.biWidth != y.header.biWidth || x.header.biHeight != y.header.biHeight ||
                x.header.biBitCount != y.header.biBitCount || x.header.isPng != y.header.isPng)
                return false;
        }
    }
    return true;
}

// What a read gave: the icons it counted, or the message it failed with.
struct Reading {
    bool ok = false;
    int count = 0;
    std::string error;
};

template <class Read>
Reading Attempt(Read&& read) {
    try {
        return {true, read(), {}};
    } catch (const std::exception& e) {
        return {false, 0, e.what()};
    }
}

void ExpectSameFromFile(std::span<const uint8_t> input) {
    const kxfuzz::MemoryFile file(input.data(), input.size());
    IconLibraryFile memory, disk, lister;
    IconList fromMemory, fromDisk;
    const Reading m = Attempt([&] { return memory.LoadFromMemory(input, file.Path(), fromMemory); });
    const Reading d = Attempt([&] { return disk.LoadFromFile(file.Path(), fromDisk); });
    if (m.ok != d.ok || m.count != d.count || m.error != d.error || fromMemory.Count() != fromDisk.Count())
        std::abort();
    for (int i = 0; i < fromMemory.Count(); ++i)
        if (!fromMemory[i].SameAs(fromDisk[i]) || fromMemory[i].Name() != fromDisk[i].Name()) std::abort();
    if (!m.ok) return;
    std::vector<IconOutline> outline;
    try {
        outline = lister.OutlineFromFile(file.Path());
    } catch (const std::exception&) {
        std::abort();
    }
    if (!SameOutline(outline, OutlineOf(fromMemory))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> input(data, size);
    ExpectSameFromFile(input);
    IconLibraryFile icl;
    IconList list;
    if (!Attempt([&] { return icl.ReadPeLibrary(input, list); }).ok || list.Count() == 0) return 0;

    icl.Today = [] { return QDate(2020, 1, 1); };
    Bytes written;
    try {
        written = icl.LibraryImage(list);
    } catch (const std::runtime_error&) {
        return 0;  // more than a library can hold: refused with a message
    }
    IconList again;
    const Reading back = Attempt([&] { return icl.ReadPeLibrary(written, again); });
    if (!back.ok || back.count != list.Count()) std::abort();
    for (int i = 0; i < list.Count(); ++i)
        if (!again[i].SameAs(list[i])) std::abort();
    return 0;
}
