// Icon libraries and module icons in the PE form: the resource walk, group
// directories, the name table; whatever is read must survive being written
// as a library and read back.

#include "formats/uICL.h"
#include "model/uIconList.h"

#include <cstdlib>
#include <span>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> input(data, size);
    TKxIcl icl;
    TKxIconList list;
    int count = 0;
    if (!icl.ReadPeLibrary(input, list, count) || list.Count() == 0) return 0;

    icl.Today = [] { return QDate(2020, 1, 1); };
    Bytes written;
    try {
        written = icl.LibraryImage(list);
    } catch (const std::runtime_error&) {
        return 0;  // more than a library can hold: refused with a message
    }
    TKxIconList again;
    int countAgain = 0;
    if (!icl.ReadPeLibrary(written, again, countAgain) || countAgain != list.Count()) std::abort();
    for (int i = 0; i < list.Count(); ++i)
        if (!again.Items(i).SameAs(list.Items(i))) std::abort();
    return 0;
}
