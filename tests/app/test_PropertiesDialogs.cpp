#include "app/IconPropertiesDialog.h"
#include "app/LibraryPropertiesDialog.h"

#include "model/IconList.h"

#include "support/PageBuilder.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

namespace tavrin {

using testpages::Solid;

class TestPropertiesDialogs : public QObject {
    Q_OBJECT

private slots:
    void iconDialogListsPagesInTheLeftColumn() {
        Icon icon;
        for (const auto& p : {Solid(16, 16, 4), Solid(32, 32, 4, 1), Solid(32, 32, 8, 2)}) icon.AddImage(p);
        IconPropertiesDialog form;
        form.SetIcon(&icon);
        QCOMPARE(form.formatsBox->title(), QString("Image formats (3)"));
        QCOMPARE(form.formatLabels[0]->text(), QString("16x16, 16 Color"));
        QCOMPARE(form.formatLabels[1]->text(), QString("32x32, 16 Color"));
        QCOMPARE(form.formatLabels[2]->text(), QString("32x32, 256 Color"));
        QVERIFY(!form.formatLabels[0]->isHidden());
        for (size_t i = 3; i < 16; ++i) QVERIFY(form.formatLabels[i]->isHidden());
        QCOMPARE(form.formatCombo->count(), 3);

        // Both 32 x 32 entries show the first page of that size.
        form.formatCombo->setCurrentIndex(1);
        form.FormatComboCloseUp();
        const QImage second = form.formatImage->pixmap().toImage();
        form.formatCombo->setCurrentIndex(2);
        form.FormatComboCloseUp();
        QCOMPARE(form.formatImage->pixmap().toImage(), second);
    }

    void sizeLabelUsesThousandsSeparators() {
        Icon icon;
        size_t pages = 0;
        for (const auto& p : {Solid(16, 16, 4), Solid(32, 32, 4), Solid(16, 16, 1)}) {
            icon.AddImage(p);
            pages += p.size();
        }
        icon.SetName(std::string(1234 - pages, 'n'));  // names hold at most 255 bytes
        IconPropertiesDialog form;
        form.SetIcon(&icon);
        QCOMPARE(form.sizeLabel->text(), QString("Icon size: 1,234 bytes"));
    }

    void deletingAPageKeepsTheLastOne() {
        Icon icon;
        icon.AddImage(Solid(16, 16, 4));
        icon.AddImage(Solid(32, 32, 8));
        icon.Modified = false;
        IconPropertiesDialog form;
        form.SetIcon(&icon);
        QVERIFY(form.atDeleteFormat->isEnabled());
        form.formatCombo->setCurrentIndex(1);
        form.atDeleteFormatExecute();
        QCOMPARE(icon.PageCount(), 1);
        QCOMPARE(icon.PageFormat(0).biWidth, 16);
        QVERIFY(icon.Modified);
        QVERIFY(!form.atDeleteFormat->isEnabled());
        form.atDeleteFormatExecute();  // does nothing with one page
        QCOMPARE(icon.PageCount(), 1);
    }

    void emptyUntitledLibrary() {
        IconList list;
        LibraryPropertiesDialog form;
        form.SetLibrary(list, "  ");
        QCOMPARE(form.fileNameLabel->text(), QString("Untitled"));
        QCOMPARE(form.iconCountLabel->text(), QString("0"));
        QCOMPARE(form.imageCountLabel->text(), QString("0"));
        QCOMPARE(form.formatsBox->title(), QString("Image formats (0)"));
        QCOMPARE(form.sizeLabel->text(), QString("Icon size: 0 bytes"));
        for (QLabel* label : form.formatLabels) QVERIFY(label->isHidden());
    }

    void libraryFormatsOnceInFirstOccurrenceOrder() {
        IconList list;
        for (int i = 0; i < 3; ++i) {
            auto icon = std::make_unique<Icon>();
            icon->AddImage(Solid(32, 32, 8, static_cast<uint32_t>(i)));
            icon->AddImage(Solid(16, 16, 4));
            list.Add(std::move(icon));
        }
        LibraryPropertiesDialog form;
        form.SetLibrary(list, "/home/u/icons/tools.icl");
        QCOMPARE(form.fileNameLabel->text(), QString("tools.icl"));
        QCOMPARE(form.formatsBox->title(), QString("Image formats (2)"));
        QCOMPARE(form.formatLabels[0]->text(), QString("32x32, 256 Color"));
        QCOMPARE(form.formatLabels[1]->text(), QString("16x16, 16 Color"));
        QVERIFY(form.formatLabels[2]->isHidden());
        QCOMPARE(form.imageCountLabel->text(), QString("6"));
    }
};

}  // namespace tavrin

QTEST_MAIN(tavrin::TestPropertiesDialogs)
#include "test_PropertiesDialogs.moc"
