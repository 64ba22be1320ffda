#pragma once
// StartupReport: the start-up diagnostic of the program. With the
// environment variable TAVRIN_STARTUP_REPORT set (to anything but empty),
// the program writes two lines to stderr and then quits:
//
//     tavrin: first grid paint 123 ms after process start, peak memory 41000 KiB
//     tavrin: every page read 456 ms after process start, peak memory 150000 KiB
//
// the first when its icon grid has been painted for the first time, after
// the files of its command line were opened; the second once the pages of
// the library it opened are all in memory (at once, when it left none in
// the file). The time counts from the process start the kernel recorded,
// in clock ticks (10 ms on most systems); the memory is the peak resident
// set so far (VmHWM). bench/app/bench_OpenLibrary times the program this way.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavrin {

class StartupReport {
public:
    static constexpr const char* kVariable = "TAVRIN_STARTUP_REPORT";
    static constexpr std::string_view kFirstPaint = "tavrin: first grid paint ";
    static constexpr std::string_view kEveryPage = "tavrin: every page read ";

    // Whether the environment asks for the report.
    static bool Requested();

    // The figures of this process now; nothing where /proc does not tell.
    static std::optional<int64_t> MillisecondsSinceStart();
    static std::optional<int64_t> PeakMemoryKiB();

    // One line as written to stderr, without its newline: what (one of the
    // prefixes above), then the figures.
    static std::string Line(std::string_view what, std::optional<int64_t> milliseconds, std::optional<int64_t> peakKiB);
    // The same with the figures of this process now.
    static std::string LineNow(std::string_view what);

    // Parsers of the two /proc files, apart for the tests: the start time
    // (field 22, in clock ticks since boot) of a /proc/PID/stat line, and
    // VmHWM of /proc/PID/status.
    static std::optional<uint64_t> StartTicks(std::string_view statLine);
    static std::optional<int64_t> HighWaterKiB(std::string_view status);
};

}  // namespace tavrin
