// The icon grid driven as a user would: layout, scrolling, keys, wheel,
// tooltips, clicks, rubber band, Shift ranges, renaming, dragging out, dropping in.

#include "ViewFixtures.h"

#include "view/IconDrag.h"
#include "view/IconGridView.h"

#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QThread>
#include <QToolTip>
#include <QtTest>

namespace tavrin {

using namespace viewfixtures;

namespace {

// A grid whose drags are recorded instead of run.
class RecordingGrid : public IconGridView {
public:
    QStringList draggedNames;
    int drags = 0;
    bool ownDropRefused = false;

protected:
    bool RunDrag(IconDragMimeData* dragData) override {
        ++drags;
        dragData->SetButtonProbe([] { return true; });  // still held: names only
        for (const QUrl& url : dragData->urls()) draggedNames << QFileInfo(url.toLocalFile()).fileName();
        // Our own drag coming back over the grid is refused.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, dragData, Qt::LeftButton, {});
        QCoreApplication::sendEvent(this, &enter);
        QDragMoveEvent move(QPoint(6, 6), Qt::CopyAction, dragData, Qt::LeftButton, {});
        QCoreApplication::sendEvent(this, &move);
        ownDropRefused = !move.isAccepted();
        delete dragData;
        return false;
    }
};

// One document, its view model and a grid of a given usable size.
struct Fixture {
    IconList list;
    IconGridModel view;
    RecordingGrid grid;

    Fixture(int count, int usableWidth, int height, ViewMode mode = ViewMode::Desktop,
            const std::vector<PageSpec>& pages = {{32, 32}}) {
        Fill(list, count, pages);
        view.SetSource(&list);
        view.SetViewMode(mode, 32, 32, 8);
        grid.resize(usableWidth + grid.ScrollBarWidth(), height);
        grid.SetSource(&view);
        grid.show();
    }
    // An icon per row height, each wide enough to fill a row of its own.
    Fixture(const QList<int>& rowHeights, int height) {
        for (int h : rowHeights) {
            auto icon = std::make_unique<Icon>();
            icon->AddImage(HeaderOnly(8, (h - 32) * 2, 8));
            list.Add(std::move(icon));
        }
        view.SetSource(&list);
        view.SetViewMode(ViewMode::Raw, 0, 0, 0);
        grid.resize(100 + grid.ScrollBarWidth(), height);
        grid.SetSource(&view);
        grid.show();
    }
    std::vector<int> Selection() const {
        std::vector<int> selected;
        for (int i = 0; i < view.Count(); ++i)
            if (view.Selected(i)) selected.push_back(i);
        return selected;
    }
    // Points inside cell i of a uniform grid with cols columns, from TopIndex.
    QPoint Image(int i, int cols) const {
        const int k = i - grid.TopIndex();
        return {(k % cols) * 72 + 36, (k / cols) * 64 + 18};
    }
    QPoint Caption(int i, int cols) const { return Image(i, cols) + QPoint(0, 64 - 22 + 5 - 18); }
    QPoint Empty(int i, int cols) const { return Image(i, cols) + QPoint(-34, 10); }
};

}  // namespace

class TestIconGridView : public QObject {
    Q_OBJECT

private slots:
    void hitTestInTwoColumns_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("part");
        const auto image = static_cast<int>(CellPart::Image);
        const auto caption = static_cast<int>(CellPart::Caption);
        const auto elsewhere = static_cast<int>(CellPart::Elsewhere);
        QTest::newRow("second column") << 100 << 20 << 1 << image;
        QTest::newRow("no third column") << 149 << 20 << -1 << -1;
        QTest::newRow("caption of item 2") << 36 << 64 + 50 << 2 << caption;
        QTest::newRow("empty part of item 0") << 2 << 40 << 0 << elsewhere;
        QTest::newRow("last item") << 100 << 64 * 4 + 10 << 9 << image;
        QTest::newRow("past the last item") << 100 << 64 * 5 + 10 << -1 << -1;
        QTest::newRow("left of the grid") << -5 << 20 << -1 << -1;
    }
    void hitTestInTwoColumns() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, index);
        QFETCH(int, part);
        Fixture f(10, 150, 64 * 6);
        const GridHit hit = f.grid.HitTest(x, y);
        QCOMPARE(hit.index, index);
        if (index >= 0) QCOMPARE(static_cast<int>(hit.part), part);
        QCOMPARE(f.grid.GetItemPos(9), std::optional<QPoint>(QPoint(72, 64 * 4)));
    }

    void narrowGridShowsOneCellPerRow() {
        Fixture f(10, 50, 64 * 3);
        QCOMPARE(f.grid.Layout().Columns(), 1);
        QCOMPARE(f.grid.ScrollMax(), 7);
        QCOMPARE(f.grid.HitTest(10, 64 + 10).index, 1);
        f.grid.VScroll(ScrollCode::LineDown);
        QCOMPARE(f.grid.TopIndex(), 1);
        QCOMPARE(f.grid.HitTest(10, 64 + 10).index, 2);
    }

    void rawRowsAndVisibleRows_data() {
        QTest::addColumn<QList<int>>("heights");
        QTest::addColumn<QList<int>>("visibleFrom");  // VisibleRowsFrom of each row
        QTest::addColumn<int>("scrollMax");
        QTest::newRow("40/300/40") << QList<int>{40, 300, 40} << QList<int>{2, 2, 1} << 1;
        QTest::newRow("40/40/300/40") << QList<int>{40, 40, 300, 40} << QList<int>{2, 2, 2, 1} << 2;
        QTest::newRow("one row taller than the grid") << QList<int>{400} << QList<int>{1} << 0;
    }
    void rawRowsAndVisibleRows() {
        QFETCH(QList<int>, heights);
        QFETCH(QList<int>, visibleFrom);
        QFETCH(int, scrollMax);
        Fixture f(heights, 350);
        QCOMPARE(f.grid.Layout().RowCount(), heights.size());
        for (int r = 0; r < heights.size(); ++r) {
            QCOMPARE(f.grid.RowToIndex(r), r);
            QCOMPARE(f.grid.VisibleRowsFrom(r), visibleFrom[r]);
        }
        QCOMPARE(f.grid.VisibleRowsFrom(static_cast<int>(heights.size())), 0);
        QCOMPARE(f.grid.ScrollMax(), scrollMax);
    }

    void rawRowTableBreaksOnWidth() {
        IconList list;
        IconGridModel view;
        for (int side : {16, 32, 48, 48}) list.Add(MakeIcon("r", {{side, side}, {side, side}}));
        view.SetSource(&list);
        view.SetViewMode(ViewMode::Raw, 0, 0, 0);
        IconGridView grid;
        grid.resize(200 + grid.ScrollBarWidth(), 400);
        grid.SetSource(&view);
        // Cells 72, 109, 141, 141 wide: 72 + 109 fit in 200, then one each.
        QCOMPARE(grid.Layout().RowCount(), 3);
        QCOMPARE(grid.Layout().RowStart(1), 2);
        QCOMPARE(grid.Layout().RowStart(2), 3);
        QCOMPARE(grid.HitTest(72 + 100, 10).index, 1);
        QCOMPARE(grid.GetItemPos(3), std::optional<QPoint>(QPoint(0, 64 + 80)));
    }

    void rawRefreshKeepsTheTopRow() {
        Fixture f(QList<int>{100, 100, 100, 100, 100, 100}, 250);
        f.grid.VScroll(ScrollCode::LineDown);
        f.grid.VScroll(ScrollCode::LineDown);
        QCOMPARE(f.grid.TopIndex(), 2);
        f.grid.Refresh();
        QCOMPARE(f.grid.ScrollPos(), 2);
        QCOMPARE(f.grid.TopIndex(), 2);
    }

    // Keys move the current icon and the selection (GridKeys has the rules);
    // the grid scrolls with them, keeps its scroll bar in step and tells
    // the window. Keys it has no use for go on to the window.
    void keysMoveTheCurrentIcon() {
        Fixture f(40, 150, 5 * 64 + 30);  // 2 columns, 5 rows in view
        QSignalSpy changed(&f.grid, &IconGridView::selectionChanged);
        QTest::mouseClick(&f.grid, Qt::LeftButton, {}, f.Image(0, 2));
        QTest::keyClick(&f.grid, Qt::Key_PageDown);
        QCOMPARE(f.grid.CurrentSelected(), 10);
        QCOMPARE(f.Selection(), std::vector<int>{10});
        QCOMPARE(f.grid.ScrollPos(), 1);
        QCOMPARE(f.grid.ScrollBar()->value(), 1);
        QTest::keyClick(&f.grid, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(f.grid.CurrentSelected(), 39);
        QCOMPARE(f.Selection(), std::vector<int>{10});
        QCOMPARE(f.grid.ScrollBar()->value(), 15);
        QTest::keyClick(&f.grid, Qt::Key_Home, Qt::ShiftModifier);
        QCOMPARE(f.grid.CurrentSelected(), 0);
        QCOMPARE(f.view.SelectedCount(), 11);
        QCOMPARE(f.grid.ScrollPos(), 0);
        QCOMPARE(changed.count(), 4);

        QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QCoreApplication::sendEvent(&f.grid, &other);
        QVERIFY(!other.isAccepted());
        QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Down, Qt::AltModifier);
        QCoreApplication::sendEvent(&f.grid, &altDown);
        QVERIFY(!altDown.isAccepted());
        QCOMPARE(f.grid.CurrentSelected(), 0);
    }

    // Enter asks for the double-click action on the selection; with the
    // focus moved by Ctrl onto an unselected icon and nothing selected, that
    // icon is selected first.
    void enterActivatesTheSelection() {
        Fixture f(10, 150, 64 * 3);
        QSignalSpy activated(&f.grid, &IconGridView::activated);
        QTest::keyClick(&f.grid, Qt::Key_Return);
        QCOMPARE(activated.count(), 0);
        QTest::keyClick(&f.grid, Qt::Key_Right, Qt::ControlModifier);
        QTest::keyClick(&f.grid, Qt::Key_Right, Qt::ControlModifier);
        QVERIFY(f.Selection().empty());
        QTest::keyClick(&f.grid, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(f.Selection(), std::vector<int>{1});
        QCOMPARE(activated.count(), 1);
    }

    // The menu key and Shift+F10 ask for the menu of a right click on the
    // current icon's image, scrolled into view first; with no current
    // icon, on no icon.
    void menuKeysOpenTheMenuAtTheCurrentIcon_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("menu") << int(Qt::Key_Menu) << 0;
        QTest::newRow("shift f10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    }
    void menuKeysOpenTheMenuAtTheCurrentIcon() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Fixture f(40, 150, 5 * 64 + 30);
        QSignalSpy menu(&f.grid, &IconGridView::mousePressed);
        QTest::keyClick(&f.grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(menu.count(), 1);
        QPoint point = menu.at(0).at(2).toPoint();
        QCOMPARE(f.grid.HitTest(point.x(), point.y()).index, -1);

        QTest::mouseClick(&f.grid, Qt::LeftButton, {}, f.Image(3, 2));
        f.grid.ScrollTo(GridEnd::Bottom);
        menu.clear();
        QTest::keyClick(&f.grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(menu.count(), 1);
        QCOMPARE(menu.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
        point = menu.at(0).at(2).toPoint();
        const GridHit hit = f.grid.HitTest(point.x(), point.y());
        QCOMPARE(hit.index, 3);
        QVERIFY(hit.part == CellPart::Image);
        QCOMPARE(f.grid.ScrollPos(), 1);
    }

    // A caption cut to its cell shows the whole name in a tooltip; one that
    // fits has none.
    void cutCaptionHasTheWholeNameInATooltip() {
        Fixture f(4, 150, 64 * 3);
        const QString name = "modern-install-blue-full";
        f.view.SetNames(0, name.toStdString());
        QCOMPARE(f.grid.CaptionTipAt(f.Image(0, 2)), name);
        QCOMPARE(f.grid.CaptionTipAt(f.Caption(0, 2)), name);
        QCOMPARE(f.grid.CaptionTipAt(f.Image(1, 2)), QString());
        QHelpEvent help(QEvent::ToolTip, f.Caption(0, 2), f.grid.mapToGlobal(f.Caption(0, 2)));
        QCoreApplication::sendEvent(&f.grid, &help);
        QTRY_COMPARE(QToolTip::text(), name);
        QHelpEvent offNames(QEvent::ToolTip, f.Image(1, 2), f.grid.mapToGlobal(f.Image(1, 2)));
        QCoreApplication::sendEvent(&f.grid, &offNames);
        QTRY_VERIFY(QToolTip::text().isEmpty());
    }

    void wheelScrollsOneRowPerNotch() {
        Fixture f(40, 150, 5 * 64 + 30);
        const QPoint at(20, 20);
        QWheelEvent down(at, f.grid.mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&f.grid, &down);
        QCoreApplication::sendEvent(&f.grid, &down);
        QCOMPARE(f.grid.ScrollPos(), 2);
        QWheelEvent halfUp(at, f.grid.mapToGlobal(at), {}, QPoint(0, 60), Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&f.grid, &halfUp);
        QCOMPARE(f.grid.ScrollPos(), 2);
        QCoreApplication::sendEvent(&f.grid, &halfUp);
        QCOMPARE(f.grid.ScrollPos(), 1);
    }

    void scrollBarDrivesTheGrid() {
        Fixture f(40, 150, 5 * 64 + 30);
        f.grid.ScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(f.grid.ScrollPos(), 5);
        f.grid.ScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        QCOMPARE(f.grid.TopIndex(), 30);
        QCOMPARE(f.grid.ScrollBar()->value(), 15);
    }

    void clicksSelect() {
        Fixture f(10, 150, 64 * 6);
        QSignalSpy changed(&f.grid, &IconGridView::selectionChanged);
        QTest::mouseClick(&f.grid, Qt::LeftButton, {}, f.Image(3, 2));
        QCOMPARE(f.Selection(), std::vector<int>{3});
        QCOMPARE(f.grid.CurrentSelected(), 3);
        QTest::mouseClick(&f.grid, Qt::LeftButton, Qt::ControlModifier, f.Image(5, 2));
        QCOMPARE(f.Selection(), (std::vector<int>{3, 5}));
        QTest::mouseClick(&f.grid, Qt::LeftButton, Qt::ControlModifier, f.Image(3, 2));
        QCOMPARE(f.Selection(), std::vector<int>{5});
        QTest::mouseClick(&f.grid, Qt::LeftButton, {}, f.Image(0, 2));
        QCOMPARE(f.Selection(), std::vector<int>{0});
        QCOMPARE(changed.count(), 4);
    }

    void shiftClickSelectsABlock() {
        Fixture f(12, 4 * 72, 64 * 4);
        QTest::mouseClick(&f.grid, Qt::LeftButton, {}, f.Image(1, 4));
        QTest::mouseClick(&f.grid, Qt::LeftButton, Qt::ShiftModifier, f.Image(10, 4));
        QCOMPARE(f.Selection(), (std::vector<int>{1, 2, 5, 6, 9, 10}));
        QCOMPARE(f.grid.CurrentSelected(), 10);
    }

    void shiftClickInRawModeOnlyMovesTheAnchor() {
        Fixture f(6, 4 * 72, 64 * 4, ViewMode::Raw);
        QTest::mouseClick(&f.grid, Qt::LeftButton, {}, f.Image(1, 4));
        QTest::mouseClick(&f.grid, Qt::LeftButton, Qt::ShiftModifier, f.Image(3, 4));
        QCOMPARE(f.Selection(), std::vector<int>{1});
        QCOMPARE(f.grid.CurrentSelected(), 3);
    }

    // Two columns, scrolled one row down: item 0 is above TopIndex.
    void bandSelectsVisibleCentresOnly() {
        Fixture f(12, 150, 3 * 64);
        f.view.SetSelected(0, true);
        f.view.SetSelected(11, true);
        f.grid.VScroll(ScrollCode::LineDown);
        QCOMPARE(f.grid.TopIndex(), 2);
        // From the empty part of item 2 to the empty part of item 5: the
        // band covers the centres of items 2 and 4 (column 0, rows 0 and 1).
        const QPoint from = f.Empty(2, 2);
        const QPoint to = f.Empty(5, 2) + QPoint(4, 10);
        QTest::mousePress(&f.grid, Qt::LeftButton, {}, from);
        QVERIFY(f.grid.BandActive());
        QTest::mouseMove(&f.grid, to);
        QTest::mouseRelease(&f.grid, Qt::LeftButton, {}, to);
        QVERIFY(!f.grid.BandActive());
        QCOMPARE(f.Selection(), (std::vector<int>{2, 4}));
        QCOMPARE(f.view.SelectedCount(), 2);
        QCOMPARE(f.grid.CurrentSelected(), 5);
    }

    void bandReleasedOnNothingChangesNothing() {
        Fixture f(10, 150, 64 * 6);
        QTest::mouseClick(&f.grid, Qt::LeftButton, {}, f.Image(1, 2));
        QTest::mousePress(&f.grid, Qt::LeftButton, {}, f.Empty(0, 2));
        QTest::mouseMove(&f.grid, QPoint(149, 100));
        QTest::mouseRelease(&f.grid, Qt::LeftButton, {}, QPoint(149, 100));
        QCOMPARE(f.Selection(), std::vector<int>{1});
        QCOMPARE(f.grid.CurrentSelected(), -1);
    }

    void captionClickRenames() {
        Fixture f(4, 150, 64 * 3);
        QTest::mouseClick(&f.grid, Qt::LeftButton, {}, f.Image(1, 2));
        QVERIFY(!f.grid.IsEditing());
        QTest::mouseClick(&f.grid, Qt::LeftButton, {}, f.Caption(1, 2));
        QVERIFY(f.grid.IsEditing());
        QCOMPARE(f.grid.EditIndex(), 1);
        QCOMPARE(f.grid.RenameEdit()->text(), QString("1"));

        // Escape: the box goes, the name stays.
        QTest::keyClicks(f.grid.RenameEdit(), "new");
        QTest::keyClick(f.grid.RenameEdit(), Qt::Key_Escape);
        QVERIFY(!f.grid.IsEditing());
        QCOMPARE(f.grid.EditIndex(), -1);
        QCOMPARE(f.view.Names(1), std::string("1"));

        // Enter with the same name stores nothing; the box goes at the next paint.
        f.list.SetModified(false);
        QTest::mouseClick(&f.grid, Qt::LeftButton, {}, f.Caption(1, 2));
        QVERIFY(f.grid.IsEditing());
        QTest::keyClick(f.grid.RenameEdit(), Qt::Key_Return);
        QVERIFY(!f.list.Modified());
        QVERIFY(QTest::qWaitFor([&] { return !f.grid.IsEditing(); }));

        // Enter with a new name stores it.
        QTest::mouseClick(&f.grid, Qt::LeftButton, {}, f.Caption(1, 2));
        f.grid.RenameEdit()->setText(QString::fromUtf8("Ordner \xC3\xA4"));
        QTest::keyClick(f.grid.RenameEdit(), Qt::Key_Enter);
        QCOMPARE(f.view.Names(1), std::string("Ordner \xC3\xA4"));
        QVERIFY(f.list.Modified());

        // Clicking another item commits a rename in progress.
        QTest::mouseClick(&f.grid, Qt::LeftButton, {}, f.Caption(1, 2));
        f.grid.RenameEdit()->setText("committed");
        QTest::mouseClick(&f.grid, Qt::LeftButton, {}, f.Image(2, 2));
        QCOMPARE(f.view.Names(1), std::string("committed"));
        QVERIFY(!f.grid.IsEditing());
    }

    void dragStartsPastTenPixels_data() {
        QTest::addColumn<int>("distance");
        QTest::addColumn<int>("drags");
        QTest::newRow("10 pixels: no drag") << 10 << 0;
        QTest::newRow("11 pixels: drag") << 11 << 1;
    }
    void dragStartsPastTenPixels() {
        QFETCH(int, distance);
        QFETCH(int, drags);
        QTemporaryDir temp;
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        Fixture f(4, 150, 64 * 3);
        f.view.SetNames(3, "other");
        f.view.SetSelected(3, true);
        // Press on the unselected item 0 while item 3 is selected.
        const QPoint start = f.Image(0, 2);
        QTest::mousePress(&f.grid, Qt::LeftButton, {}, start);
        QVERIFY(f.grid.PrepareDrag());
        f.grid.MouseMove(Qt::LeftButton, start + QPoint(distance, 0));
        f.grid.MouseMove(Qt::LeftButton, start + QPoint(0, -distance));
        QCOMPARE(f.grid.drags, drags);
        if (drags) {
            QCOMPARE(f.grid.draggedNames, QStringList{"other.ico"});
            QVERIFY(f.grid.ownDropRefused);
        }
        // The release that ends a drag selects nothing; without a drag it is a click.
        QTest::mouseRelease(&f.grid, Qt::LeftButton, {}, start + QPoint(distance, 0));
        QVERIFY(!f.grid.Dragging());
        QCOMPARE(f.Selection(), drags ? std::vector<int>{3} : std::vector<int>{0});
        qunsetenv("TMPDIR");
    }

    void droppedFilesArriveInOrder() {
        Fixture f(2, 150, 64 * 3);
        QSignalSpy dropped(&f.grid, &IconGridView::filesDropped);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile("/tmp/b.ico"), QUrl("https://example.org/x.ico"),
                      QUrl::fromLocalFile("/tmp/a.icl"), QUrl::fromLocalFile("/tmp/c d.exe")});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&f.grid, &enter);
        QVERIFY(enter.isAccepted());
        QDragMoveEvent move(QPoint(12, 12), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&f.grid, &move);
        QVERIFY(move.isAccepted());
        QDropEvent drop(QPointF(12, 12), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&f.grid, &drop);
        QCOMPARE(dropped.count(), 1);
        QCOMPARE(dropped[0][0].toStringList(), (QStringList{"/tmp/b.ico", "/tmp/a.icl", "/tmp/c d.exe"}));

        // Text alone is not something the grid takes.
        QMimeData text;
        text.setText("hello");
        QDragEnterEvent textEnter(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&f.grid, &textEnter);
        QVERIFY(!textEnter.isAccepted());
    }

    // What is on screen: icons in their cells, selection repainting only
    // the cells it changes, nothing drawn while painting is disabled.
    void paintsTheVisibleCells() {
        Fixture f(10, 150, 64 * 2);
        f.list[1].Clear();
        f.list[1].AddImage(testpages::Solid(32, 32, 24, 0xFF0000FF));
        f.view.SetBackColor(QColor(10, 20, 30));
        f.grid.Refresh();
        QImage shot = f.grid.grab().toImage();
        QCOMPARE(QColor(shot.pixel(72 + 36, 18)), QColor(Qt::blue));
        QCOMPARE(QColor(shot.pixel(36, 18)), QColor(0x80, 0x80, 0x80));
        QCOMPARE(QColor(shot.pixel(2, 2)), QColor(10, 20, 30));
        const int64_t decodes = f.grid.Painter().Pictures().Decodes();
        QCOMPARE(decodes, int64_t(4));  // the two visible rows only, nothing idle yet
        QTest::mouseClick(&f.grid, Qt::LeftButton, {}, f.Image(1, 2));
        shot = f.grid.grab().toImage();
        QCOMPARE(f.grid.Painter().Pictures().Decodes(), decodes);
        QCOMPARE(QColor(shot.pixel(72 + 36, 18)), QColor(Qt::blue));
    }

    // Once the model's formats are rebuilt, the next paint lets go of the
    // pictures of pages the document no longer has.
    void picturesOfGonePagesAreDropped() {
        Fixture f(2, 150, 64);
        f.grid.grab();
        QCOMPARE(f.grid.Painter().Pictures().Count(), 2);
        f.list[0].DeletePage(0);
        f.view.RebuildFormats();
        f.grid.grab();
        QCOMPARE(f.grid.Painter().Pictures().Count(), 1);
    }

    // Idle time draws the next page ahead: scrolling there decodes nothing.
    void nextPageIsReadyBeforeScrolling() {
        Fixture f(40, 150, 64 * 2);
        f.grid.grab();
        QCOMPARE(f.grid.Painter().Pictures().Decodes(), int64_t(4));
        QVERIFY(QTest::qWaitFor([&] { return f.grid.Painter().Pictures().Decodes() == 8; }));
        f.grid.VScroll(ScrollCode::PageDown);
        QCOMPARE(f.grid.TopIndex(), 4);
        const QImage shot = f.grid.grab().toImage();
        QCOMPARE(f.grid.Painter().Pictures().Decodes(), int64_t(8));
        QCOMPARE(QColor(shot.pixel(36, 18)), QColor(0x80, 0x80, 0x80));
    }

    // After a paint the worker decodes the next page's pictures (pages of
    // 64 x 64, drawn stretched), and scrolling there takes them; a document
    // changed meanwhile drops the pictures of its gone pages, and the grid
    // shows the new ones.
    void nextPageIsDecodedAheadAndDroppedWithItsDocument() {
        Fixture f(40, 150, 64 * 2, ViewMode::Desktop, {{64, 64}});
        PictureCache& pictures = f.grid.Painter().Pictures();
        f.grid.grab();
        // Waits without running the idle drawing, which would take them.
        const auto readyAhead = [&](int count) {
            for (int i = 0; i < 500 && pictures.Ahead().Ready() < count; ++i) QThread::msleep(10);
            return pictures.Ahead().Ready() == count;
        };
        QVERIFY(readyAhead(4));
        f.grid.VScroll(ScrollCode::PageDown);
        f.grid.grab();
        QCOMPARE(pictures.Decodes(), int64_t(8));
        QCOMPARE(pictures.DecodedAhead(), int64_t(4));
        QVERIFY(readyAhead(4));  // items 8 to 11
        const uint64_t gone = f.list[8].PageId(0);
        f.list.Clear();
        Fill(f.list, 40, {{64, 64, 24, 0xFF0000FF}});
        f.view.SetSource(&f.list);
        f.grid.Refresh();
        const QImage shot = f.grid.grab().toImage();
        QCOMPARE(QColor(shot.pixel(36, 18)), QColor(Qt::blue));
        QVERIFY(!pictures.Ahead().Take(gone));
        QCOMPARE(f.grid.TopIndex(), 4);
        QVERIFY(readyAhead(8));  // the new document's pages below and above
    }

    // Run with QT_SCALE_FACTOR=2 (a test of its own): the grid draws at
    // device pixels, so the edge between two colours stays sharp.
    void crispOnDenseScreens() {
        Fixture f(1, 150, 64);
        if (f.grid.devicePixelRatioF() < 2) QSKIP("needs a device pixel ratio of 2");
        std::vector<uint32_t> pixels(32 * 32);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = i % 32 < 16 ? 0xFFFF0000 : 0xFF0000FF;
        f.list[0].Clear();
        f.list[0].AddImage(testpages::Dib(32, 32, 24, {}, pixels));
        f.grid.Refresh();
        const QImage shot = f.grid.grab().toImage();
        QCOMPARE(shot.devicePixelRatio(), 2.0);
        QCOMPARE(QColor(shot.pixel(2 * 36 - 1, 2 * 18)), QColor(Qt::red));
        QCOMPARE(QColor(shot.pixel(2 * 36, 2 * 18)), QColor(Qt::blue));
    }
};

}  // namespace tavrin

QTEST_MAIN(tavrin::TestIconGridView)
#include "test_IconGridView.moc"
