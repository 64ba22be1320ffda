// The start-up diagnostic's figures, read from /proc.

#include "app/StartupReport.h"

#include <gtest/gtest.h>

namespace tavrin {

TEST(StartupReport, StartTimeIsField22CountedFromTheLastParenthesis) {
    // The command name may hold spaces and parentheses.
    const std::string stat =
        "4242 (odd) name (x)) S 1 4242 4242 0 -1 4194560 500 0 0 0 7 3 0 0 20 0 1 0 987654 12345678 1000";
    EXPECT_EQ(StartupReport::StartTicks(stat), 987654u);
    EXPECT_EQ(StartupReport::StartTicks("4242 (cut) S 1 2 3"), std::nullopt);
    EXPECT_EQ(StartupReport::StartTicks("no parenthesis"), std::nullopt);
}

TEST(StartupReport, PeakMemoryIsVmHwm) {
    EXPECT_EQ(StartupReport::HighWaterKiB("Name:\ttavrin\nVmPeak:\t  300000 kB\nVmHWM:\t  151234 kB\nVmRSS:\t 1 kB\n"),
              151234);
    EXPECT_EQ(StartupReport::HighWaterKiB("Name:\ttavrin\n"), std::nullopt);
}

TEST(StartupReport, LinesAndThisProcess) {
    EXPECT_EQ(StartupReport::Line(StartupReport::kFirstPaint, 123, 4567),
              "tavrin: first grid paint 123 ms after process start, peak memory 4567 KiB");
    EXPECT_EQ(StartupReport::Line(StartupReport::kEveryPage, std::nullopt, std::nullopt),
              "tavrin: every page read (process start unknown), peak memory unknown");
    // This test process started a moment ago and holds some memory.
    const auto since = StartupReport::MillisecondsSinceStart();
    ASSERT_TRUE(since.has_value());
    EXPECT_GE(*since, 0);
    EXPECT_LT(*since, 10 * 60 * 1000);
    EXPECT_GT(StartupReport::PeakMemoryKiB().value_or(0), 0);
}

}  // namespace tavrin
