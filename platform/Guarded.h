#pragma once
// Where an operation reports failure as false plus a message (the
// LastError of the model, the library reader and the plug-in layer), this
// turns whatever its work throws into that form, once for all of them.

#include <new>
#include <stdexcept>
#include <string>

namespace tavrin {

// Runs work, which returns bool. An exception becomes false, its text
// ("Out of memory." for a failed allocation) handed to report.
template <class Report, class Work>
bool GuardedWith(Report&& report, Work&& work) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        report("Out of memory.");
    } catch (const std::exception& e) {
        report(e.what());
    }
    return false;
}

// The same with the text stored in error.
template <class Work>
bool Guarded(std::string& error, Work&& work) {
    return GuardedWith([&](const char* text) { error = text; }, work);
}

}  // namespace tavrin
