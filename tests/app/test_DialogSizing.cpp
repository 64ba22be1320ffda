#include "app/DialogSizing.h"

#include <gtest/gtest.h>

namespace tavrin {

TEST(DialogSizing, SmallPicturesKeepTheirSizeLargeOnesKeepTheirProportions) {
    struct Case {
        QSize picture;
        QSize space;
        QSize shown;
    } cases[] = {
        {{16, 16}, {256, 256}, {16, 16}},      // never enlarged
        {{256, 256}, {256, 256}, {256, 256}},  // exactly the space
        {{256, 256}, {241, 185}, {185, 185}},  // the height limits
        {{512, 256}, {256, 256}, {256, 128}},  // the width limits
        {{600, 2}, {256, 256}, {256, 1}},      // a side never drops to 0
        {{2, 600}, {256, 256}, {1, 256}},
        {{256, 256}, {0, 185}, {}},  // no space
        {{0, 16}, {256, 256}, {}},   // no picture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width() << "x" << c.picture.height() << " in " << c.space.width()
                                        << "x" << c.space.height());
        EXPECT_EQ(ShrinkToFit(c.picture, c.space), c.shown);
    }
}

TEST(DialogSizing, FormatsFillOneColumnThenTwoThenScroll) {
    struct Case {
        int entries;
        int rows;
        int columns;
    } cases[] = {
        {0, 1, 1},   {3, 3, 1},    {8, 8, 1},                // one column, as long as the entries
        {9, 8, 2},   {16, 8, 2},   {17, 9, 2}, {32, 16, 2},  // two columns of 8 to 16
        {33, 16, 3}, {100, 16, 7},                           // more columns of 16
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        const FormatColumns arranged = ArrangeFormats(c.entries);
        EXPECT_EQ(arranged.rows, c.rows);
        EXPECT_EQ(arranged.columns, c.columns);
    }
    // Every column shown whole, up to four, in the frame; the scroll bar
    // only when more columns follow.
    const QSize cell(150, 18);
    EXPECT_EQ(FormatListMinimumSize(3, cell, 0, 15), QSize(150, 3 * 18));
    EXPECT_EQ(FormatListMinimumSize(16, cell, 2, 15), QSize(2 * 150 + 4, 8 * 18 + 4));
    EXPECT_FALSE(FormatsScroll(64));
    EXPECT_TRUE(FormatsScroll(65));
    EXPECT_EQ(FormatListMinimumSize(100, cell, 0, 15), QSize(4 * 150, 16 * 18 + 15));
}

}  // namespace tavrin
