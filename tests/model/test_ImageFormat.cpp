/*
 * Checks the text helpers that name a colour depth and format a count with comma separators. It
 * also checks the statistics gathered over an icon list: the icon and image counts, the total byte
 * size and the distinct image formats in the order they are first met. The two icons share one
 * 16x16 4-bit page, so a repeated format is listed once while its bytes are still counted for each
 * icon.
 */
#include "model/ImageFormat.h"
#include "model/LibraryStatistics.h"
#include "model/IconList.h"

#include "support/PageBuilder.h"

#include <gtest/gtest.h>

namespace tavrin {

using testpages::Solid;

TEST(ImageFormat, NamesAndDescriptions) {
    const std::pair<int, const char*> names[] = {{1, "Mono"},          {4, "16 Color"},      {8, "256 Color"},
                                                 {15, "15-Bit Color"}, {16, "16-Bit Color"}, {24, "True Color"},
                                                 {32, "Windows XP"},   {2, "Unknown"}};
    // Bit depths not in the table, such as 2, fall back to "Unknown".
    for (const auto& [bits, name] : names) EXPECT_EQ(ColorDepthName(bits), name);
    EXPECT_EQ(DescribeImageFormat({32, 32, 8}), "32x32, 256 Color");
}

TEST(ImageFormat, ThousandsSeparators) {
    EXPECT_EQ(FormatThousands(1234), "1,234");
    EXPECT_EQ(FormatThousands(3262, false), "3,262");
    EXPECT_EQ(FormatThousands(1234567890123), "1,234,567,890,123");
    EXPECT_EQ(FormatThousands(999), "999");
    EXPECT_EQ(FormatThousands(0), "0");
    // With the second argument false, zero gives an empty string instead of "0"; other values are
    // formatted as usual.
    EXPECT_EQ(FormatThousands(0, false), "");
}

TEST(LibraryStatistics, CountsSizesAndFirstOccurrenceFormats) {
    IconList list;
    auto a = std::make_unique<Icon>();
    a->AddImage(Solid(32, 32, 8));
    a->AddImage(Solid(16, 16, 4));
    a->SetName("Folder");
    auto b = std::make_unique<Icon>();
    b->AddImage(Solid(16, 16, 4));
    b->AddImage(Solid(48, 48, 32));
    const long long expectedSize =
        static_cast<long long>(Solid(32, 32, 8).size() + 2 * Solid(16, 16, 4).size() + Solid(48, 48, 32).size()) + 6;
    list.Add(std::move(a));
    list.Add(std::move(b));
    const LibraryStatistics stats = ComputeLibraryStatistics(list);
    EXPECT_EQ(stats.Icons, 2);
    EXPECT_EQ(stats.Images, 4);
    EXPECT_EQ(stats.Size, expectedSize);
    // The formats come in first-occurrence order, and the second 16x16 4-bit page adds nothing
    // new.
    const std::vector<ImageFormat> formats = {{32, 32, 8}, {16, 16, 4}, {48, 48, 32}};
    EXPECT_EQ(stats.Formats, formats);
    EXPECT_EQ(IconByteSize(list[0]), static_cast<long long>(Solid(32, 32, 8).size() + Solid(16, 16, 4).size()) + 6);

    // An empty list gives zero icons and no formats.
    const LibraryStatistics empty = ComputeLibraryStatistics(IconList());
    EXPECT_EQ(empty.Icons, 0);
    EXPECT_TRUE(empty.Formats.empty());
}

}  // namespace tavrin
