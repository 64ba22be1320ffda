// The view model: order, selection, sorting, formats, deletion and metrics.

#include "ViewFixtures.h"

#include "view/IconGridModel.h"

#include <QtTest>

#include <random>

namespace tavrin {

using namespace viewfixtures;

namespace {

// Names read item by item, so they show the sorted order, not the document order.
QStringList NamesInOrder(const IconGridModel& view) {
    QStringList names;
    for (int i = 0; i < view.Count(); ++i) names << QString::fromStdString(view.Names(i));
    return names;
}

// Item indices, not document positions, of the selected items.
std::vector<int> Selection(const IconGridModel& view) {
    std::vector<int> selected;
    for (int i = 0; i < view.Count(); ++i)
        if (view.Selected(i)) selected.push_back(i);
    return selected;
}

// The document position of every item, in item order.
std::vector<int> Positions(const IconGridModel& view, const IconList& list) {
    // Matches by address rather than name, because names may repeat; an item whose icon is not in
    // the list adds nothing.
    std::vector<int> positions;
    for (int i = 0; i < view.Count(); ++i)
        for (int p = 0; p < list.Count(); ++p)
            if (&list[p] == &view.Icons(i)) positions.push_back(p);
    return positions;
}

}  // namespace

class TestIconGridModel : public QObject {
    Q_OBJECT

private slots:
    // An empty document gives zero counts, writes no selected index into the array, and starts in
    // the Windows view mode.
    void emptyDocumentGivesZeros() {
        IconList list;
        IconGridModel view;
        view.SetSource(&list);
        uint16_t positions[4] = {};
        QCOMPARE(view.Count(), 0);
        QCOMPARE(view.SelectedCount(), 0);
        QCOMPARE(view.FormatCount(), 0);
        QCOMPARE(view.GetSelectedIndexes(positions), 0);
        QCOMPARE(view.ViewMode(), ViewMode::Windows);
    }

    void resortOrders_data() {
        // Sort and view modes arrive as ints and are cast to their enums in the test.
        QTest::addColumn<int>("sortMode");
        QTest::addColumn<int>("viewMode");
        QTest::addColumn<QStringList>("expected");
        // Source: b (3 pages), A (9), a (3), C (1 page of 32x32 at 8 bits).
        QTest::newRow("by name, equal names keep source order") << 1 << 1 << QStringList{"A", "a", "b", "C"};
        // Most pages first: A with 9, then b and a tied at 3 in source order, then C.
        QTest::newRow("by image count, ties keep source order") << 2 << 1 << QStringList{"A", "b", "a", "C"};
        // Outside the specific mode a format sort leaves the source order as it is.
        QTest::newRow("by format outside the specific mode") << 3 << 1 << QStringList{"b", "A", "a", "C"};
        // In the specific mode for 32 x 32 at 8 bits the matching icons a and C come first, each
        // group keeping source order.
        QTest::newRow("by format in the specific mode") << 3 << 3 << QStringList{"a", "C", "b", "A"};
        QTest::newRow("none") << 0 << 3 << QStringList{"b", "A", "a", "C"};
    }
    void resortOrders() {
        QFETCH(int, sortMode);
        QFETCH(int, viewMode);
        QFETCH(QStringList, expected);
        IconList list;
        std::vector<PageSpec> three(3, {16, 16, 4, 1});
        std::vector<PageSpec> nine(9, {16, 16, 4, 1});
        list.Add(MakeIcon("b", three));
        list.Add(MakeIcon("A", nine));
        // 32 x 32 and 8 bits met by different pages still matches the format.
        list.Add(MakeIcon("a", {{32, 32, 4, 1}, {16, 16, 8, 1}, {16, 16, 4, 1}}));
        list.Add(MakeIcon("C", {{32, 32, 8, 1}}));
        IconGridModel view;
        view.SetSource(&list);
        // The mode's format here is 32 x 32 at 8 bits; only the specific mode is expected to use
        // it.
        view.SetViewMode(static_cast<ViewMode>(viewMode), 32, 32, 8);
        view.SelectAll();
        view.Resort(static_cast<SortMode>(sortMode));
        QCOMPARE(NamesInOrder(view), expected);
        // Resort clears the selection made by SelectAll.
        QCOMPARE(view.SelectedCount(), 0);
    }

    // The stable sort must give exactly the order that inserting the icons
    // one by one gives.
    void resortMatchesInsertionOneByOne() {
        // A fixed seed gives the same 300 icons every run.
        std::mt19937 random(7);
        // Case variants, an empty name and a byte that is not UTF-8 all take part in the name
        // comparison.
        const char* names[] = {"a", "A", "b", "B", "ab", "Ab", "", "z~", "\xE9t\xE9", "_x"};
        IconList list;
        for (int i = 0; i < 300; ++i) {
            std::vector<PageSpec> pages;
            // Zero to three pages, so some icons have none at all.
            const int count = static_cast<int>(random() % 4);
            // Widths of 16 or 32 and depths of 4 or 8 make some icons match the 32 x 32, 8-bit
            // format and others not.
            for (int p = 0; p < count; ++p) pages.push_back({random() % 2 ? 16 : 32, 32, random() % 2 ? 4 : 8, 1});
            list.Add(MakeIcon(names[random() % 10], pages));
        }
        for (SortMode mode : {SortMode::None, SortMode::Name, SortMode::ImageCount, SortMode::Format}) {
            IconGridModel sorted;
            sorted.SetSource(&list);
            sorted.SetViewMode(ViewMode::Specific, 32, 32, 8);
            sorted.Resort(mode);

            IconList growing;
            IconGridModel inserted;
            inserted.SetSource(&growing);
            inserted.SetViewMode(ViewMode::Specific, 32, 32, 8);
            // Each copy is added at document position i and placed at once with the same sort
            // mode.
            for (int i = 0; i < list.Count(); ++i) {
                auto copy = std::make_unique<Icon>();
                copy->Assign(list[i]);
                growing.Add(std::move(copy));
                inserted.InsertItem(i, mode);
            }
            // Compared by document position because the copies are other objects than the sorted
            // originals.
            QCOMPARE(Positions(inserted, growing), Positions(sorted, list));
        }
    }

    void formatsInFirstOccurrenceOrder() {
        IconList list;
        // x gives the first two formats; y adds only 48 x 48 at 32 bits, the rest being repeats.
        list.Add(MakeIcon("x", {{32, 32, 8}, {16, 16, 4}}));
        list.Add(MakeIcon("y", {{16, 16, 4}, {48, 48, 32}, {32, 32, 8}}));
        auto odd = std::make_unique<Icon>();
        odd->AddImage(HeaderOnly(16, 33, 8));  // an odd stored height counts as 16
        list.Add(std::move(odd));
        // A PNG whose IHDR says 469762080 wide is never shown: its format,
        // which 16 bits would cut to 32 x 32, is not offered.
        auto liar = std::make_unique<Icon>();
        liar->AddImage(testpages::LyingPng());
        list.Add(std::move(liar));
        IconGridModel view;
        view.SetSource(&list);
        // The odd icon adds 16 x 16 at 8 bits last; the lying PNG adds nothing.
        const std::vector<ImageFormat> expected{{32, 32, 8}, {16, 16, 4}, {48, 48, 32}, {16, 16, 8}};
        QCOMPARE(view.FormatCount(), static_cast<int>(expected.size()));
        for (int i = 0; i < view.FormatCount(); ++i) QVERIFY(view.Formats(i) == expected[static_cast<size_t>(i)]);
    }

    void textColourFollowsLightness_data() {
        QTest::addColumn<QColor>("back");
        QTest::addColumn<QColor>("text");
        // Backgrounds at or below 50 % lightness take white text and brighter ones black; pure red
        // lies halfway between its brightest and darkest channel, so it is 50 %.
        QTest::newRow("grey 128 is 50 %") << QColor(128, 128, 128) << QColor(Qt::white);
        QTest::newRow("grey 129 is 51 %") << QColor(129, 129, 129) << QColor(Qt::black);
        QTest::newRow("pure red is 50 %") << QColor(255, 0, 0) << QColor(Qt::white);
        QTest::newRow("white") << QColor(Qt::white) << QColor(Qt::black);
        QTest::newRow("black") << QColor(Qt::black) << QColor(Qt::white);
    }
    void textColourFollowsLightness() {
        QFETCH(QColor, back);
        QFETCH(QColor, text);
        IconGridModel view;
        QCOMPARE(view.TextColor(), QColor(Qt::black));  // white to start with
        view.SetBackColor(back);
        QCOMPARE(view.BackColor(), back);
        QCOMPARE(view.TextColor(), text);
    }

    void cellMetrics_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("formatSide");
        // The page sides are 16, 48 and 32, added in that order.
        QTest::addColumn<int>("pages");           // 0: none, 1: 16+32+48 high pages
        QTest::addColumn<QList<int>>("metrics");  // cell w, h, image w, h
        // Every row keeps cell width as image width plus 40 with a floor of 72, and cell height as
        // image height plus 32: desktop is 32 + 40 by 32 + 32.
        QTest::newRow("desktop") << 0 << 0 << 1 << QList<int>{72, 64, 32, 32};
        QTest::newRow("windows") << 1 << 0 << 1 << QList<int>{93, 64, 53, 32};
        QTest::newRow("specific 48") << 3 << 48 << 1 << QList<int>{88, 80, 48, 48};
        QTest::newRow("specific 16: at least 72 wide") << 3 << 16 << 1 << QList<int>{72, 48, 16, 16};
        // Raw puts all pages side by side: 16 + 48 + 32 plus two gaps of 5 makes 106, and the
        // tallest page, 48, sets the height.
        QTest::newRow("raw: widths plus 5 between") << 2 << 0 << 1 << QList<int>{146, 80, 106, 48};
        // No pages gives minus one gap, -5 wide, so the cell falls back to the 72 floor and 0 + 32
        // high.
        QTest::newRow("raw without pages") << 2 << 0 << 0 << QList<int>{72, 32, -5, 0};
        // An unknown mode gives the same metrics as windows.
        QTest::newRow("unknown mode") << 7 << 0 << 1 << QList<int>{93, 64, 53, 32};
    }
    void cellMetrics() {
        QFETCH(int, mode);
        QFETCH(int, formatSide);
        QFETCH(int, pages);
        QFETCH(QList<int>, metrics);
        IconList list;
        list.Add(pages ? MakeIcon("i", {{16, 16}, {48, 48}, {32, 32}}) : MakeIcon("i", {}));
        IconGridModel view;
        view.SetSource(&list);
        // The format side is used for both width and height, at 24 bits.
        view.SetViewMode(static_cast<ViewMode>(mode), static_cast<uint16_t>(formatSide),
                         static_cast<uint16_t>(formatSide), 24);
        const ItemMetrics m = view.GetItemMetrics(0);
        QCOMPARE((QList<int>{m.cellWidth, m.cellHeight, m.imageWidth, m.imageHeight}), metrics);
        // GetCellSize must agree with the cell part of the metrics.
        QCOMPARE(view.GetCellSize(0), QSize(metrics[0], metrics[1]));
    }

    // A broken page may state a width near 2^31; the cell must stay sane.
    void hugeStatedWidthsDoNotOverflow() {
        IconList list;
        auto icon = std::make_unique<Icon>();
        // Three pages each stating 0x7FFFFFF0 wide would overflow an int if their widths were
        // summed as stated.
        for (int i = 0; i < 3; ++i) icon->AddImage(HeaderOnly(0x7FFFFFF0, 32, 8));
        list.Add(std::move(icon));
        IconGridModel view;
        view.SetSource(&list);
        view.SetViewMode(ViewMode::Raw, 0, 0, 0);
        const ItemMetrics m = view.GetItemMetrics(0);
        QVERIFY(m.cellWidth > 0);
        // The bound allows 2^20 plus the 40 of cell margin seen in the metrics rows.
        QVERIFY(m.cellWidth <= (1 << 20) + 40);
    }

    void selectionCounterStaysInStep() {
        IconList list;
        Fill(list, 5);
        IconGridModel view;
        view.SetSource(&list);
        view.SetSelected(1, true);
        // Selecting an item already selected must not count it twice.
        view.SetSelected(1, true);
        view.SetSelected(3, true);
        QCOMPARE(view.SelectedCount(), 2);
        view.InvertSelection();
        // Inverting two of five leaves three.
        QCOMPARE(view.SelectedCount(), 3);
        QCOMPARE(Selection(view), (std::vector<int>{0, 2, 4}));
        view.SelectAll();
        QCOMPARE(view.SelectedCount(), 5);
        view.UnselectAll();
        QCOMPARE(view.SelectedCount(), 0);
    }

    void selectedIndexesAreDocumentPositions() {
        IconList list;
        for (const char* name : {"d", "b", "c", "a"}) list.Add(MakeIcon(name, {{16, 16}}));
        IconGridModel view;
        view.SetSource(&list);
        // Source d b c a sorts to a b c d, so items 0, 2 and 3 are at document positions 3, 2 and
        // 0.
        view.Resort(SortMode::Name);  // a b c d
        view.SetSelected(0, true);
        view.SetSelected(2, true);
        view.SetSelected(3, true);
        uint16_t all[16] = {};
        QCOMPARE(view.GetSelectedIndexes(all), 3);
        QCOMPARE((std::vector<uint16_t>(all, all + 3)), (std::vector<uint16_t>{3, 2, 0}));
        uint16_t two[2] = {};  // never written past the caller's room
        // The count is capped at the room the array gives.
        QCOMPARE(view.GetSelectedIndexes(two), 2);
    }

    void deleteAndUndeleteTheLastBatch() {
        IconList list;
        // Fill names the icons "0" to "5".
        Fill(list, 6);
        IconGridModel view;
        view.SetSource(&list);
        view.SetSelected(1, true);
        // The first batch is the single icon "1".
        view.DeleteSelected();
        QCOMPARE(view.DeletedCount(), 1);
        view.SetSelected(3, true);  // "4"
        view.SetSelected(0, true);  // "0"
        view.DeleteSelected();
        // DeletedCount tells the size of the last batch only.
        QCOMPARE(view.DeletedCount(), 2);
        QCOMPARE(NamesInOrder(view), (QStringList{"2", "3", "5"}));
        QCOMPARE(list.Count(), 3);
        QCOMPARE(view.SelectedCount(), 0);
        view.Undelete();
        QCOMPARE(view.DeletedCount(), 0);
        // Only the second batch, at the end of the document, in item order.
        QCOMPARE(NamesInOrder(view), (QStringList{"2", "3", "5", "0", "4"}));
        // Only "0" and "4" return; "1", from the earlier batch, stays gone.
        QCOMPARE(list.Count(), 5);
        // The restored icon's document position matches its item index 3.
        QCOMPARE(&list[3], &view.Icons(3));
        QCOMPARE(view.SelectedCount(), 0);
        QCOMPARE(Selection(view), std::vector<int>{});
        // Deleting nothing still ends the undelete of the previous batch.
        view.SetSelected(0, true);
        view.DeleteSelected();
        // The first call deletes "2"; the second, with nothing selected, leaves no batch to
        // undelete.
        view.DeleteSelected();
        QCOMPARE(view.DeletedCount(), 0);
        QCOMPARE(list.Count(), 4);
    }

    void appendItemsStopsAtTheEnd() {
        IconList list;
        Fill(list, 3);
        IconGridModel view;
        view.SetSource(&list);
        // Sorting first checks that appended items land at the end whatever the sort mode.
        view.Resort(SortMode::Name);
        Fill(list, 2);
        // Only the two icons that exist from position 3 are added, though 10 were asked for.
        view.AppendItems(3, 10);
        QCOMPARE(view.Count(), 5);
        // Starting at the end adds nothing.
        view.AppendItems(5, 4);
        QCOMPARE(view.Count(), 5);
    }

    void renameCutsTo255() {
        IconList list;
        Fill(list, 1);
        IconGridModel view;
        view.SetSource(&list);
        // 300 bytes are cut to 255, and the icon is marked as modified.
        view.SetNames(0, std::string(300, 'n'));
        QCOMPARE(view.Names(0).size(), size_t(255));
        QVERIFY(list[0].Modified);
    }
};

}  // namespace tavrin

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this source file.
QTEST_MAIN(tavrin::TestIconGridModel)
#include "test_IconGridModel.moc"
