/*
 * Tests the icon and library properties dialogs. Pages come from the PageBuilder helpers and
 * FramedPng, are loaded with SetIcon or SetLibrary, and the dialogs' lists, combo, labels and
 * picture are read back directly. Choosing a page takes two calls, setting formatCombo's index and
 * then ShowChosenPage, which puts either a picture or a reason into formatImage. Layout tests show
 * the dialog and wait until it is exposed before measuring, since CheckEveryEntryReadable needs
 * the real geometry of each list entry.
 */
#include "app/IconPropertiesDialog.h"
#include "app/DialogSizing.h"
#include "app/LibraryPropertiesDialog.h"

#include "model/IconList.h"

#include "support/Faults.h"
#include "support/IconBuilder.h"
#include "support/PageBuilder.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTest>

#include <utility>

namespace tavrin {

using testpages::Solid;

namespace {

// Collects every row's text in order, so a whole list compares against one QStringList.
QStringList Entries(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
}

// Every entry's text is in view whole (after scrolling to it, when
// scroll) and fits between the delegate's margins of its place, so nothing
// is elided; no two entries share any pixel.
void CheckEveryEntryReadable(QListWidget* list, bool scroll = false) {
    const QFontMetrics metrics(list->font());
    // The inset taken off each side of an item's rect before measuring: the style's focus-frame
    // margin plus one pixel.
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    QList<QRect> placed;  // in content coordinates
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        // Scrolling comes before visualItemRect so the rect is measured where the item is in view;
        // without scrolling, entries past the viewport would fail the containment check.
        if (scroll) list->scrollToItem(item);
        const QRect rect = list->visualItemRect(item);
        const QRect textRect = rect.adjusted(margin, 0, -margin, 0);
        // Each failure message carries the item's text, its place and the viewport's size, so a
        // failing row can be found from the log alone.
        const QString what = item->text() + QString(" at %1,%2 %3x%4 in %5x%6")
                                                .arg(rect.x())
                                                .arg(rect.y())
                                                .arg(rect.width())
                                                .arg(rect.height())
                                                .arg(list->viewport()->width())
                                                .arg(list->viewport()->height());
        QVERIFY2(list->viewport()->rect().contains(textRect), qPrintable(what + ": not wholly in view"));
        QVERIFY2(metrics.horizontalAdvance(item->text()) <= textRect.width(), qPrintable(what + ": too narrow"));
        QVERIFY2(metrics.height() <= textRect.height(), qPrintable(what + ": too low"));
        // visualItemRect is in viewport coordinates, which move as the list scrolls; adding both
        // scroll bars' values turns it into content coordinates, so rects taken at different
        // scroll positions can still be compared.
        placed << rect.translated(list->horizontalScrollBar()->value(), list->verticalScrollBar()->value());
    }
    // Each pair is compared once, j after i; QRect::intersects is true only when two rects share a
    // pixel, so entries that merely touch pass.
    for (int i = 0; i < placed.size(); ++i)
        for (int j = i + 1; j < placed.size(); ++j)
            QVERIFY2(!placed[i].intersects(placed[j]),
                     qPrintable(list->item(i)->text() + " overlaps " + list->item(j)->text()));
}

// A PNG page, blue with a red frame 4 pixels wide along its right and
// bottom edges: only a picture of the whole page ends in red.
Bytes FramedPng(int width, int height) {
    // ARGB32 with qRgb gives opaque colours; for a 256x256 page the red frame covers x or y from
    // 252 to 255.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (x >= width - 4 || y >= height - 4) image.setPixel(x, y, qRgb(255, 0, 0));
    // The PNG is encoded in memory through a QBuffer and copied into Bytes, the form the page
    // builders return.
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return Bytes(data.begin(), data.end());
}

}  // namespace

class TestPropertiesDialogs : public QObject {
    Q_OBJECT

private slots:
    void iconDialogListsPagesInOrder() {
        Icon icon;
        // Pages go in as 16x16 4-bit, 32x32 4-bit and 32x32 8-bit; the list keeps that order and
        // the combo holds one entry per page.
        for (const auto& p : {Solid(16, 16, 4), Solid(32, 32, 4, 1), Solid(32, 32, 8, 2)}) icon.AddImage(p);
        IconPropertiesDialog form;
        form.SetIcon(&icon);
        QCOMPARE(form.formatsBox->title(), QString("Image formats (3)"));
        QCOMPARE(Entries(form.formatList), QStringList({"16x16, 16 Color", "32x32, 16 Color", "32x32, 256 Color"}));
        QCOMPARE(form.formatCombo->count(), 3);

        // Each 32 x 32 entry shows its own page: colour 1 of the 4-bit one's
        // table, colour 2 of the 8-bit one's.
        for (const auto& [entry, colour] : {std::pair{1, qRgb(1, 254, 0)}, std::pair{2, qRgb(2, 253, 1)}}) {
            // ShowChosenPage is called after each index change, before the picture is read.
            form.formatCombo->setCurrentIndex(entry);
            form.ShowChosenPage();
            QCOMPARE(form.formatImage->pixmap().toImage().pixel(5, 5), colour);
        }
    }

    // A page the size rule refuses is listed at its header's size and shown
    // as the reason, with nothing allocated at that size.
    void refusedPageShowsWhyInsteadOfAPicture() {
        // Capping the address space at 1 GiB makes any allocation at a refused header's size fail:
        // 65535 by 32767 pixels at 4 bytes each is about 8 GiB.
        const faults::AddressSpaceCap cap(1024u * 1024 * 1024);
        const auto icon =
            testpages::MakeIcon("Bomb", {Solid(16, 16, 4), testpages::OversizedDib(), testpages::LyingPng()});
        IconPropertiesDialog form;
        form.SetIcon(icon.get());
        // Refused pages are still listed, at the sizes their headers claim.
        QCOMPARE(Entries(form.formatList),
                 QStringList({"16x16, 16 Color", "65535x32767, Mono", "469762080x32, Windows XP"}));
        // A reason names the page by its 1-based number, the icon's name, and the header's size
        // and bit depth; entry 1 uses reasons[0].
        const QString side = " of icon \"Bomb\" cannot be used: its width or height is not 1 to 16384 pixels.";
        const QString reasons[] = {"Image 2 (65535x32767, 1 bpp)" + side, "Image 3 (469762080x32, 32 bpp)" + side};
        for (int entry : {1, 2}) {
            form.formatCombo->setCurrentIndex(entry);
            form.ShowChosenPage();
            QVERIFY(form.formatImage->pixmap().isNull());
            QCOMPARE(form.formatImage->text(), reasons[entry - 1]);
        }
        // Going back to the good page must clear the reason left by a refused one and show a 16x16
        // picture again.
        form.formatCombo->setCurrentIndex(0);
        form.ShowChosenPage();
        QCOMPARE(form.formatImage->pixmap().size(), QSize(16, 16));
        QCOMPARE(form.formatImage->text(), QString());
    }

    void everyFormatEntryIsReadableWhole_data() {
        QTest::addColumn<int>("pointSize");  // 0: the default font
        QTest::addColumn<int>("morePages");
        QTest::newRow("three pages") << 0 << 0;
        QTest::newRow("three pages, large font") << 22 << 0;
        QTest::newRow("sixteen pages, large font") << 22 << 13;
    }

    void everyFormatEntryIsReadableWhole() {
        QFETCH(int, pointSize);
        QFETCH(int, morePages);
        std::vector<Bytes> pages = {Solid(16, 16, 8), Solid(32, 32, 32), FramedPng(256, 256)};
        // Thirteen more 16-bit pages, sized 100x200, 101x201 and on, make sixteen entries.
        for (int i = 0; i < morePages; ++i) pages.push_back(Solid(100 + i, 200 + i, 16));
        const auto icon = testpages::MakeIcon("formats", pages);
        IconPropertiesDialog form;
        // Point size 0 keeps the dialog's own font; any new font is set before SetIcon, so the
        // list is filled under it.
        if (pointSize > 0) {
            QFont font = form.font();
            font.setPointSize(pointSize);
            form.setFont(font);
        }
        form.SetIcon(icon.get());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.formatList->count(), 3 + morePages);
        QCOMPARE(form.formatList->item(2)->text(), QString("256x256, Windows XP"));
        // No scrolling is asked for here, so every entry must fit in view at once.
        CheckEveryEntryReadable(form.formatList);
        // The formats box must not cover the size label, however many entries it lists.
        QVERIFY(!form.formatsBox->geometry().intersects(form.sizeLabel->geometry()));
    }

    void formatsTabShowsEveryPageWhole() {
        const auto icon =
            testpages::MakeIcon("big", {Solid(16, 16, 8), Solid(32, 32, 32), FramedPng(256, 256), FramedPng(512, 384)});
        IconPropertiesDialog form;
        form.SetIcon(icon.get());
        // Tab 1 holds formatImage, so that tab is made current before the dialog is shown and
        // measured.
        form.pageTabs->setCurrentIndex(1);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The picture's place lies within its tab, which shows it all.
        QVERIFY(form.formatImage->parentWidget()->rect().contains(form.formatImage->geometry()));
        // Measured after exposure, this is the room a picture may fill.
        const QSize space = form.formatImage->contentsRect().size();

        // Selects an entry, draws it and returns the picture that was drawn.
        const auto shown = [&form](int entry) {
            form.formatCombo->setCurrentIndex(entry);
            form.ShowChosenPage();
            return form.formatImage->pixmap().toImage();
        };
        QCOMPARE(shown(0).size(), QSize(16, 16));  // small pages keep their pixels
        const QImage page256 = shown(2);
        QCOMPARE(page256.size(), QSize(256, 256));
        QVERIFY(page256.width() <= space.width() && page256.height() <= space.height());
        QCOMPARE(page256.pixelColor(0, 0), QColor(Qt::blue));
        QCOMPARE(page256.pixelColor(255, 255), QColor(Qt::red));  // the far corner

        const QImage page512 = shown(3);  // shrunk, in proportion
        // The expected size comes from ShrinkToFit; a width equal to the available space shows
        // that this 4:3 page is bounded by width here.
        QCOMPARE(page512.size(), ShrinkToFit(QSize(512, 384), space));
        QVERIFY(page512.width() <= space.width() && page512.height() <= space.height());
        QCOMPARE(page512.width(), space.width());
        QCOMPARE(page512.pixelColor(0, 0), QColor(Qt::blue));
        // Red at the last pixel shows the page was scaled whole: a cropped picture would end in
        // blue.
        QCOMPARE(page512.pixelColor(page512.width() - 1, page512.height() - 1), QColor(Qt::red));
    }

    void sizeLabelUsesThousandsSeparators() {
        Icon icon;
        size_t pages = 0;
        for (const auto& p : {Solid(16, 16, 4), Solid(32, 32, 4), Solid(16, 16, 1)}) {
            icon.AddImage(p);
            // The page sizes are summed so the name can make up the rest of 1234.
            pages += p.size();
        }
        // The label counts the page bytes plus the name's length, so this name brings the total to
        // exactly 1234, shown with a separator as 1,234.
        icon.SetName(std::string(1234 - pages, 'n'));  // names hold at most 255 bytes
        IconPropertiesDialog form;
        form.SetIcon(&icon);
        QCOMPARE(form.sizeLabel->text(), QString("Icon size: 1,234 bytes"));
    }

    void deletingAPageKeepsTheLastOne() {
        Icon icon;
        icon.AddImage(Solid(16, 16, 4));
        icon.AddImage(Solid(32, 32, 8));
        // Cleared so that only the deletion can set Modified.
        icon.Modified = false;
        IconPropertiesDialog form;
        form.SetIcon(&icon);
        QVERIFY(form.deletePageAction->isEnabled());
        form.formatCombo->setCurrentIndex(1);
        // Deleting row 1, the 32x32 page, leaves the 16x16 page as the only one.
        form.DeleteChosenPage();
        QCOMPARE(icon.PageCount(), 1);
        QCOMPARE(icon.PageFormat(0).biWidth, 16);
        QVERIFY(icon.Modified);
        // With one page left the action turns off, and a direct call below still removes nothing.
        QVERIFY(!form.deletePageAction->isEnabled());
        form.DeleteChosenPage();  // does nothing with one page
        QCOMPARE(icon.PageCount(), 1);
    }

    void emptyUntitledLibrary() {
        IconList list;
        LibraryPropertiesDialog form;
        // A name of only spaces shows as Untitled, and an empty list gives zero in every count.
        form.SetLibrary(list, "  ");
        QCOMPARE(form.fileNameLabel->text(), QString("Untitled"));
        QCOMPARE(form.iconCountLabel->text(), QString("0"));
        QCOMPARE(form.imageCountLabel->text(), QString("0"));
        QCOMPARE(form.formatsBox->title(), QString("Image formats (0)"));
        QCOMPARE(form.sizeLabel->text(), QString("Icon size: 0 bytes"));
        QCOMPARE(form.formatList->count(), 0);
    }

    void libraryFormatsOnceInFirstOccurrenceOrder() {
        IconList list;
        for (int i = 0; i < 3; ++i) {
            auto icon = std::make_unique<Icon>();
            // Each icon has a 32x32 8-bit page with a different colour index and a 16x16 4-bit
            // page: six images but two formats, since colour does not make a format distinct.
            icon->AddImage(Solid(32, 32, 8, static_cast<uint32_t>(i)));
            icon->AddImage(Solid(16, 16, 4));
            list.Add(std::move(icon));
        }
        LibraryPropertiesDialog form;
        form.SetLibrary(list, "/home/u/icons/tools.icl");
        // Only the file name is shown, not the folder.
        QCOMPARE(form.fileNameLabel->text(), QString("tools.icl"));
        QCOMPARE(form.formatsBox->title(), QString("Image formats (2)"));
        QCOMPARE(Entries(form.formatList), QStringList({"32x32, 256 Color", "16x16, 16 Color"}));
        QCOMPARE(form.imageCountLabel->text(), QString("6"));
    }

    void libraryListsEveryFormatReadably_data() {
        QTest::addColumn<int>("formats");
        QTest::newRow("two columns") << 20;
        // Only counts above 64 make the helper scroll to each entry, so the 20-format case must
        // fit in view without scrolling.
        QTest::newRow("more than four columns scroll") << 70;
    }

    void libraryListsEveryFormatReadably() {
        QFETCH(int, formats);
        IconList list;
        // Each icon has one page of its own size, 200x200 upward, so each adds one format.
        for (int i = 0; i < formats; ++i) list.Add(testpages::MakeIcon("", {Solid(200 + i, 200 + i, 16)}));
        LibraryPropertiesDialog form;
        form.SetLibrary(list, "/home/u/icons/many.icl");
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.formatsBox->title(), QString("Image formats (%1)").arg(formats));
        QCOMPARE(form.formatList->count(), formats);
        CheckEveryEntryReadable(form.formatList, formats > 64);
        QVERIFY(!form.formatsBox->geometry().intersects(form.sizeLabel->geometry()));
    }
};

}  // namespace tavrin

QTEST_MAIN(tavrin::TestPropertiesDialogs)
#include "test_PropertiesDialogs.moc"
