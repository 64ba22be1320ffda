// Drawing one cell of the view model: captions cut and centred, where the
// rename box goes, which page shows and how, and the picture cache.

#include "ViewFixtures.h"

#include "view/CellPainter.h"

#include <QGuiApplication>
#include <QPalette>
#include <QtTest>

#include <map>
#include <numeric>
#include <optional>
#include <utility>

namespace tavrin {

using namespace viewfixtures;

namespace {

QImage BlankImage(int width, int height, qreal dpr = 1) {
    QImage image(QSize(width, height) * dpr, QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    return image;
}

QColor At(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)); }

}  // namespace

class TestCellPainter : public QObject {
    Q_OBJECT

private slots:
    // A name that fits is shown whole; a longer one keeps its start and its
    // end around an ellipsis, never wider than the space.
    void elideCaption_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("extra");  // pixels of space beyond the text's own width
        QTest::newRow("fits") << "shell32 001" << 10;
        QTest::newRow("exactly fits") << "shell32 001" << 0;
        QTest::newRow("one pixel short") << "shell32 001" << -1;
        QTest::newRow("far too long") << "modern-install-full" << -60;
        QTest::newRow("no room at all") << "abc" << -1000;
    }
    void elideCaption() {
        QFETCH(QString, text);
        QFETCH(int, extra);
        const QFontMetrics metrics(QGuiApplication::font());
        const int space = metrics.horizontalAdvance(text) + extra;
        const QString shown = ElideCaption(text, space, metrics);
        if (extra >= 0) {
            QCOMPARE(shown, text);
            return;
        }
        QVERIFY(metrics.horizontalAdvance(shown) <= std::max(space, 0));
        if (shown.isEmpty()) return;
        const QString ellipsis = shown.contains(QChar(0x2026)) ? QString(QChar(0x2026)) : QString("...");
        const qsizetype at = shown.indexOf(ellipsis);
        QVERIFY2(at >= 0, qPrintable(shown));
        QVERIFY(text.startsWith(shown.left(at)));
        QVERIFY(text.endsWith(shown.mid(at + ellipsis.size())));
    }

    // Numbered icons of one file keep their numbers when cut.
    void cutNumberedNamesStayApart() {
        const QFontMetrics metrics(QGuiApplication::font());
        const int space = metrics.horizontalAdvance("shell32 01");
        const QString a = ElideCaption("shell32 012", space, metrics), b = ElideCaption("shell32 013", space, metrics);
        QVERIFY2(a != b, qPrintable(a + " / " + b));
    }

    // What a cut caption paints is the name's start and end around "…", so
    // that numbered icons of one file stay apart.
    void cutCaptionPaintsTheEllipsis() {
        const QFont font = QGuiApplication::font();
        const QFontMetrics metrics(font);
        const QString name = "shell32 0123456789";
        QVERIFY(metrics.horizontalAdvance(name) > 62);
        CaptionCache captions;
        const QImage shown = captions.Caption(name, 62, Qt::white, Qt::black, font, nullptr);
        QImage expected(62, metrics.height(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        {
            QPainter qp(&expected);
            qp.setFont(font);
            qp.setPen(Qt::black);
            qp.drawText(expected.rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                        metrics.elidedText(name, Qt::ElideMiddle, 62));
        }
        QCOMPARE(shown, expected);
    }

    // A long caption is cut with an ellipsis and fills the caption space:
    // the selected highlight spans exactly CW - 10 pixels from Left + 5.
    void longCaptionIsCutAndCentred() {
        IconList list;
        list.Add(MakeIcon(std::string(200, 'W'), {{32, 32}}));
        list.Add(MakeIcon("MM", {{32, 32}}));
        IconGridModel view;
        view.SetSource(&list);
        view.SetViewMode(ViewMode::Desktop, 0, 0, 0);
        view.SetSelected(0, true);
        view.SetSelected(1, true);
        CellPainter painter;
        QImage image = BlankImage(200, 80);
        {
            QPainter qp(&image);
            painter.DrawItem(qp, view, 0, 10, 0, false);
            painter.DrawItem(qp, view, 1, 100, 0, false);
        }
        const QColor highlight = QGuiApplication::palette().color(QPalette::Highlight);
        // The bottom row of the caption box: below the letters, no descenders.
        const int y = 64 - 22 + QFontMetrics(QGuiApplication::font()).height() - 1;
        QCOMPARE(At(image, 10 + 4, y), QColor(Qt::white));
        QCOMPARE(At(image, 10 + 5, y), highlight);
        QCOMPARE(At(image, 10 + 5 + 61, y), highlight);
        QCOMPARE(At(image, 10 + 5 + 62, y), QColor(Qt::white));
        // A short caption is centred in the same space.
        int first = -1;
        int last = -1;
        for (int x = 100; x < 172; ++x)
            if (At(image, x, y) == highlight) (first < 0 ? first : last) = x, last = x;
        QVERIFY(first > 105);
        QVERIFY(std::abs((first - 105) - (166 - last)) <= 1);
        // The rule above the caption ends one pixel short of Left + CW - 5.
        QCOMPARE(At(image, 10 + 5, 64 - 24), QColor(Qt::black));
        QCOMPARE(At(image, 10 + 66, 64 - 24), QColor(Qt::black));
        QCOMPARE(At(image, 10 + 67, 64 - 24), QColor(Qt::white));
    }

    // Painting only reports where the rename box goes; the grid places it.
    void editingCaptionPlacesTheRenameBox() {
        IconList list;
        Fill(list, 1);
        IconGridModel view;
        view.SetSource(&list);
        view.SetViewMode(ViewMode::Desktop, 0, 0, 0);
        CellPainter painter;
        QImage image = BlankImage(100, 80);
        QPainter qp(&image);
        QCOMPARE(painter.DrawItem(qp, view, 0, 10, 4, true),
                 std::optional<QRect>(QRect(10 + 5 + 1, 4 + 64 - 22 + 1, 72 - 12, 18)));
        QCOMPARE(painter.DrawItem(qp, view, 0, 10, 4, false), std::optional<QRect>());
    }

    // Which page a cell shows, and how: exact pages at their own size, the
    // nearest page stretched over white, or sky blue.
    void drawPageRules_data() {
        QTest::addColumn<ViewMode>("mode");
        QTest::addColumn<QList<int>>("sides");  // one 24-bit page per side (16, 32 or 48)
        QTest::addColumn<QColor>("centre");     // colour at the centre of the 32 x 32 area
        const QColor sky(166, 202, 240);
        QTest::newRow("desktop, exact 32 at 24 bits (no 8-bit page): nearest")
            << ViewMode::Desktop << QList<int>{16, 32} << QColor(0, 0, 255);
        QTest::newRow("desktop, only 48: stretched") << ViewMode::Desktop << QList<int>{48} << QColor(0, 255, 0);
        QTest::newRow("specific 32x32x8, only 24-bit: sky blue") << ViewMode::Specific << QList<int>{32} << sky;
        QTest::newRow("specific, no pages: nothing") << ViewMode::Specific << QList<int>{} << QColor(Qt::white);
    }
    void drawPageRules() {
        QFETCH(ViewMode, mode);
        QFETCH(QList<int>, sides);
        QFETCH(QColor, centre);
        const std::map<int, uint32_t> colours{{16, 0xFFFF0000}, {32, 0xFF0000FF}, {48, 0xFF00FF00}};
        std::vector<PageSpec> pages;
        for (int side : sides) pages.push_back({side, side, 24, colours.at(side)});
        IconList list;
        list.Add(MakeIcon("i", pages));
        IconGridModel view;
        view.SetSource(&list);
        view.SetViewMode(mode, 32, 32, 8);
        CellPainter painter;
        QImage image = BlankImage(72, 64);
        {
            QPainter qp(&image);
            painter.DrawItem(qp, view, 0, 0, 0, false);
        }
        // The image area is 32 x 32 at ((72 - 32) / 2, 2).
        QCOMPARE(At(image, 20 + 16, 2 + 16), centre);
    }

    void stretchedPageShowsWhiteWhereTransparent() {
        // 48 x 48 at 32 bits: red, with a transparent top half.
        std::vector<uint32_t> pixels(48 * 48, 0xFFFF0000);
        for (int i = 0; i < 48 * 24; ++i) pixels[static_cast<size_t>(i)] = 0x00000000;
        pixels[48 * 47] = 0xFFFF0000;  // some alpha, so alpha decides
        auto icon = std::make_unique<Icon>();
        icon->AddImage(testpages::Dib(48, 48, 32, {}, pixels));
        IconList list;
        list.Add(std::move(icon));
        IconGridModel view;
        view.SetSource(&list);
        view.SetBackColor(Qt::black);
        CellPainter painter;
        QImage image(72, 64, QImage::Format_RGB32);
        image.fill(Qt::black);
        {
            QPainter qp(&image);
            view.SetViewMode(ViewMode::Desktop, 0, 0, 0);
            painter.DrawItem(qp, view, 0, 0, 0, false);
        }
        QCOMPARE(At(image, 36, 2 + 4), QColor(Qt::white));
        QCOMPARE(At(image, 36, 2 + 28), QColor(Qt::red));
    }

    // Raw mode: pages left to right from the lowest to the tallest.
    void rawModeOrdersPagesByHeight() {
        IconList list;
        list.Add(MakeIcon("i", {{32, 32, 24, 0xFF0000FF}, {16, 16, 24, 0xFFFF0000}, {24, 16, 24, 0xFF00FF00}}));
        IconGridModel view;
        view.SetSource(&list);
        view.SetViewMode(ViewMode::Raw, 0, 0, 0);
        const ItemMetrics m = view.GetItemMetrics(0);
        QCOMPARE(m.imageWidth, 16 + 24 + 32 + 10);
        CellPainter painter;
        QImage image = BlankImage(m.cellWidth, m.cellHeight);
        {
            QPainter qp(&image);
            painter.DrawItem(qp, view, 0, 0, 0, false);
        }
        const int x0 = (m.cellWidth - m.imageWidth) / 2;
        QCOMPARE(At(image, x0 + 8, 2 + 8), QColor(Qt::red));              // 16 x 16, page 1
        QCOMPARE(At(image, x0 + 16 + 5 + 12, 2 + 8), QColor(Qt::green));  // 24 x 16, page 2
        QCOMPARE(At(image, x0 + 16 + 5 + 24 + 5 + 16, 2 + 16), QColor(Qt::blue));
    }

    // Pictures decoded ahead on the worker are the ones the paint would have
    // made, whether the worker has finished (every large picture then comes
    // from it; pages under 64 x 64 the paint decodes itself) or the paint
    // overtakes it: never a blank or another page's.
    void picturesDecodedAheadAreTheirPagesOwn_data() {
        QTest::addColumn<ViewMode>("mode");
        QTest::addColumn<bool>("waitForWorker");
        QTest::addColumn<int>("fromWorker");  // once it has finished
        // Desktop: the odd icons' PNG page stretched to 32 x 32. Windows:
        // to 16 x 16 as well, which takes the worker's picture first and
        // decodes the page again for 32 x 32. Raw: every PNG page.
        const std::pair<ViewMode, int> modes[] = {{ViewMode::Desktop, 6}, {ViewMode::Windows, 6}, {ViewMode::Raw, 12}};
        for (const auto& [mode, fromWorker] : modes) {
            QTest::addRow("mode %d, worker done", static_cast<int>(mode)) << mode << true << fromWorker;
            QTest::addRow("mode %d, paint at once", static_cast<int>(mode)) << mode << false << fromWorker;
        }
    }
    void picturesDecodedAheadAreTheirPagesOwn() {
        QFETCH(ViewMode, mode);
        QFETCH(bool, waitForWorker);
        QFETCH(int, fromWorker);
        // Every icon its own colours: the even ones a PNG page of 80 x 80
        // and small DIB pages, the odd ones only a PNG page of 96 x 96.
        IconList list;
        for (int i = 0; i < 12; ++i) {
            auto icon = std::make_unique<Icon>();
            const QRgb colour = qRgba(20 * i, 255 - 20 * i, 90, 200);
            if (i % 2 == 0) {
                icon->AddImage(testpages::Png(80, 80, colour));
                icon->AddImage(testpages::Solid(16, 16, 24, 0xFF000000u | uint32_t(i * 0x0F0A05)));
                icon->AddImage(testpages::Solid(32, 32, 24, 0xFF102030u + uint32_t(i)));
            } else {
                icon->AddImage(testpages::Png(96, 96, colour));
            }
            list.Add(std::move(icon));
        }
        IconGridModel view;
        view.SetSource(&list);
        view.SetViewMode(mode, 32, 32, 8);
        const auto paintAll = [&](CellPainter& painter) {
            std::vector<QImage> cells;
            for (int i = 0; i < view.Count(); ++i) {
                const ItemMetrics m = view.GetItemMetrics(i);
                cells.push_back(BlankImage(m.cellWidth, m.cellHeight));
                QPainter qp(&cells.back());
                painter.DrawItem(qp, view, i, 0, 0, false);
            }
            return cells;
        };
        CellPainter plain;
        const std::vector<QImage> expected = paintAll(plain);
        CellPainter ahead;
        std::vector<int> all(static_cast<size_t>(view.Count()));
        std::iota(all.begin(), all.end(), 0);
        ahead.DecodeAhead(view, all, 1.0);
        if (waitForWorker) QTRY_COMPARE(ahead.Pictures().Ahead().Pending(), 0);
        const std::vector<QImage> drawn = paintAll(ahead);
        for (size_t i = 0; i < drawn.size(); ++i) QVERIFY2(drawn[i] == expected[i], qPrintable(QString::number(i)));
        QCOMPARE(ahead.Pictures().Decodes(), plain.Pictures().Decodes());
        if (waitForWorker) QCOMPARE(ahead.Pictures().DecodedAhead(), int64_t(fromWorker));
        // Wanted again once all are kept, nothing is queued.
        ahead.DecodeAhead(view, all, 1.0);
        QCOMPARE(ahead.Pictures().Ahead().Pending(), 0);
        QCOMPARE(ahead.Pictures().Ahead().Ready(), 0);
    }

    // Pictures are decoded once, drawn at device resolution without
    // blurring, and let go once their page is gone.
    void picturesAreCachedAndCrisp() {
        std::vector<uint32_t> pixels(32 * 32);
        for (int i = 0; i < 32 * 32; ++i) pixels[static_cast<size_t>(i)] = i % 32 < 16 ? 0xFFFF0000 : 0xFF0000FF;
        auto icon = std::make_unique<Icon>();
        icon->AddImage(testpages::Dib(32, 32, 24, {}, pixels));
        icon->AddImage(testpages::Solid(16, 16, 24, 0xFF00FF00));
        IconList list;
        list.Add(std::move(icon));
        IconGridModel view;
        view.SetSource(&list);
        view.SetViewMode(ViewMode::Desktop, 0, 0, 0);
        CellPainter painter;
        QImage image = BlankImage(72, 64, 2.0);
        for (int round = 0; round < 3; ++round) {
            QPainter qp(&image);
            painter.DrawItem(qp, view, 0, 0, 0, false);
        }
        QCOMPARE(painter.Pictures().Decodes(), int64_t(1));
        // Device pixels 2 * (20 + 15) and 2 * (20 + 16) - 1 are both red;
        // the next one is blue: no blending at the edge.
        QCOMPARE(At(image, 2 * 35, 2 * 10), QColor(Qt::red));
        QCOMPARE(At(image, 2 * 36 - 1, 2 * 10), QColor(Qt::red));
        QCOMPARE(At(image, 2 * 36, 2 * 10), QColor(Qt::blue));
        QCOMPARE(painter.Pictures().Count(), 1);
        list[0].DeletePage(0);
        view.RebuildFormats();
        QVERIFY(view.LivePageIds().contains(list[0].PageId(0)));  // the 16 x 16 page
        painter.Retain(view.LivePageIds());
        QCOMPARE(painter.Pictures().Count(), 0);
    }
};

}  // namespace tavrin

QTEST_MAIN(tavrin::TestCellPainter)
#include "test_CellPainter.moc"
