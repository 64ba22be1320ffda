/*
 * Tests the icon and library property dialogs by handing them icons built from solid pages and
 * reading back their labels, combo boxes and actions. Each dialog is filled by one call, SetIcon
 * or SetLibrary, and its widgets are checked after it. Format labels come from a fixed row: one is
 * shown for each format present and the rest stay hidden.
 */
#include "app/fIconProp.h"
#include "app/fLibProp.h"

#include "model/uIconList.h"

#include "support/PageBuilder.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

using testpages::Solid;

class TestProperties : public QObject {
    Q_OBJECT

private slots:
    void iconDialogListsPagesInTheLeftColumn() {
        TKxIcon icon;
        // The labels turn depth into a colour count: 4 bits gives 16 Color and 8 bits gives 256
        // Color.
        for (const auto& p : {Solid(16, 16, 4), Solid(32, 32, 4, 1), Solid(32, 32, 8, 2)}) icon.AddImage(p);
        TfrmIconProp form;
        form.SetIcon(&icon);
        QCOMPARE(form.groupbFormats->title(), QString("Image formats (3)"));
        QCOMPARE(form.lbFormat[0]->text(), QString("16x16, 16 Color"));
        QCOMPARE(form.lbFormat[1]->text(), QString("32x32, 16 Color"));
        QCOMPARE(form.lbFormat[2]->text(), QString("32x32, 256 Color"));
        QVERIFY(!form.lbFormat[0]->isHidden());
        for (size_t i = 3; i < 16; ++i) QVERIFY(form.lbFormat[i]->isHidden());
        QCOMPARE(form.combFormats->count(), 3);

        // Both 32 x 32 entries show the first page of that size.
        form.combFormats->setCurrentIndex(1);
        form.combFormatsCloseUp();
        const QImage second = form.imgFormat->pixmap().toImage();
        form.combFormats->setCurrentIndex(2);
        form.combFormatsCloseUp();
        QCOMPARE(form.imgFormat->pixmap().toImage(), second);
    }

    void sizeLabelUsesThousandsSeparators() {
        TKxIcon icon;
        size_t pages = 0;
        for (const auto& p : {Solid(16, 16, 4), Solid(32, 32, 4), Solid(16, 16, 1)}) {
            icon.AddImage(p);
            pages += p.size();
        }
        // The name takes whatever the pages leave, so the total comes to exactly 1234 and shows as
        // 1,234; for the name to fit, the pages must add up to at least 1234 - 255 = 979 bytes.
        icon.SetName(std::string(1234 - pages, 'n'));  // names hold at most 255 bytes
        TfrmIconProp form;
        form.SetIcon(&icon);
        QCOMPARE(form.lbSize->text(), QString("Icon size: 1,234 bytes"));
    }

    void deletingAPageKeepsTheLastOne() {
        TKxIcon icon;
        icon.AddImage(Solid(16, 16, 4));
        icon.AddImage(Solid(32, 32, 8));
        icon.Modified = false;
        TfrmIconProp form;
        form.SetIcon(&icon);
        // Deletion is enabled while the icon has two pages.
        QVERIFY(form.atDeleteFormat->isEnabled());
        form.combFormats->setCurrentIndex(1);
        // Index 1 is the 32 by 32 page, so the 16 pixel page remains, the icon is marked modified
        // and the action is disabled.
        form.atDeleteFormatExecute();
        QCOMPARE(icon.PageCount(), 1);
        QCOMPARE(icon.PageFormat(0).biWidth, 16);
        QVERIFY(icon.Modified);
        QVERIFY(!form.atDeleteFormat->isEnabled());
        form.atDeleteFormatExecute();  // does nothing with one page
        QCOMPARE(icon.PageCount(), 1);
    }

    void emptyUntitledLibrary() {
        TKxIconList list;
        TfrmLibProp form;
        // A blank path shows as Untitled; with no icons every count is zero and every format label
        // is hidden.
        form.SetLibrary(list, "  ");
        QCOMPARE(form.lbFileName->text(), QString("Untitled"));
        QCOMPARE(form.lbIconCount->text(), QString("0"));
        QCOMPARE(form.lbImageCount->text(), QString("0"));
        QCOMPARE(form.groupbFormats->title(), QString("Image formats (0)"));
        QCOMPARE(form.lbSize->text(), QString("Icon size: 0 bytes"));
        for (QLabel* label : form.lbFormat) QVERIFY(label->isHidden());
    }

    void libraryFormatsOnceInFirstOccurrenceOrder() {
        TKxIconList list;
        for (int i = 0; i < 3; ++i) {
            auto icon = std::make_unique<TKxIcon>();
            // The 32 by 32 pages differ only in their last argument, which does not count as a new
            // format.
            icon->AddImage(Solid(32, 32, 8, static_cast<uint32_t>(i)));
            icon->AddImage(Solid(16, 16, 4));
            list.Add(std::move(icon));
        }
        TfrmLibProp form;
        form.SetLibrary(list, "/home/u/icons/tools.icl");
        QCOMPARE(form.lbFileName->text(), QString("tools.icl"));
        // Six pages over three icons give two distinct formats, listed in the order they are first
        // met.
        QCOMPARE(form.groupbFormats->title(), QString("Image formats (2)"));
        QCOMPARE(form.lbFormat[0]->text(), QString("32x32, 256 Color"));
        QCOMPARE(form.lbFormat[1]->text(), QString("16x16, 16 Color"));
        QVERIFY(form.lbFormat[2]->isHidden());
        QCOMPARE(form.lbImageCount->text(), QString("6"));
    }
};

QTEST_MAIN(TestProperties)
#include "tst_fProps.moc"
