/*
 * Measures this process from its own /proc files and formats the start-up report lines.
 * ReadProcFile takes a whole /proc file as text, StartTicks and HighWaterKiB pick one number out
 * of it, and NumberAt turns that text into a number. MillisecondsSinceStart and PeakMemoryKiB join
 * the reading and the parsing, and LineNow hands both figures to Line, which writes "unknown" in
 * place of any figure that is missing.
 */
#include "StartupReport.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>

#include <unistd.h>

namespace tavrin {

namespace {

// A file that cannot be opened gives an empty string, and both parsers then return nothing.
std::string ReadProcFile(const char* path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// from_chars reads only the leading digits, so "41000 kB" gives 41000; text that does not begin
// with a digit gives nothing.
template <typename Number>
std::optional<Number> NumberAt(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data()) return std::nullopt;
    return value;
}

}  // namespace

bool StartupReport::Requested() {
    const char* value = std::getenv(kVariable);
    // A variable that is set but empty does not ask for the report.
    return value != nullptr && *value != '\0';
}

std::optional<uint64_t> StartupReport::StartTicks(std::string_view statLine) {
    // The command name (field 2) is in parentheses and may hold spaces and
    // parentheses itself: the fields are counted from the last ')'.
    const size_t close = statLine.rfind(')');
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view rest = statLine.substr(close + 1);
    // Each pass skips the spaces and then one field; for "1 (a) b) S 0 …" the text after the last
    // ')' starts at field 3, "S", and the loop ends on field 22.
    for (int field = 3; field <= 22; ++field) {
        const size_t start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos) return std::nullopt;
        rest.remove_prefix(start);
        const size_t end = std::min(rest.find(' '), rest.size());
        if (field == 22) return NumberAt<uint64_t>(rest.substr(0, end));
        rest.remove_prefix(end);
    }
    return std::nullopt;
}

std::optional<int64_t> StartupReport::HighWaterKiB(std::string_view status) {
    constexpr std::string_view kKey = "VmHWM:";
    const size_t at = status.find(kKey);
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view value = status.substr(at + kKey.size());
    const size_t start = value.find_first_not_of(" \t");
    if (start == std::string_view::npos) return std::nullopt;
    return NumberAt<int64_t>(value.substr(start));
}

std::optional<int64_t> StartupReport::MillisecondsSinceStart() {
    const std::optional<uint64_t> ticks = StartTicks(ReadProcFile("/proc/self/stat"));
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    // The kernel counts the start time on the boot-time clock.
    if (!ticks || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
    const int64_t nowMs = int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    // The start time is turned from ticks into milliseconds since boot: at 100 ticks per second,
    // 12345 ticks is 123450 ms, and the result is the time since then.
    return nowMs - static_cast<int64_t>(*ticks * 1000 / static_cast<uint64_t>(ticksPerSecond));
}

std::optional<int64_t> StartupReport::PeakMemoryKiB() { return HighWaterKiB(ReadProcFile("/proc/self/status")); }

std::string StartupReport::Line(std::string_view what, std::optional<int64_t> milliseconds,
                                std::optional<int64_t> peakKiB) {
    std::ostringstream line;
    line << what;
    // The prefixes end in a space, so the figures follow them directly.
    if (milliseconds)
        line << *milliseconds << " ms after process start";
    else
        line << "(process start unknown)";
    line << ", peak memory ";
    if (peakKiB)
        line << *peakKiB << " KiB";
    else
        line << "unknown";
    return line.str();
}

std::string StartupReport::LineNow(std::string_view what) {
    return Line(what, MillisecondsSinceStart(), PeakMemoryKiB());
}

}  // namespace tavrin
