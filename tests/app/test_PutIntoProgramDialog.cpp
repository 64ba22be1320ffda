// The chooser of the icon group an icon goes into.

#include "app/PutIntoProgramDialog.h"

#include "support/PageBuilder.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTimer>

namespace tavrin {

using testpages::Solid;
using Kind = IconGroupTarget::Kind;

namespace {

// Group 1 has two pages and group MAIN one, so the labels cover plural and singular; the pages use
// different colours so their pictures differ.
std::vector<ProgramIconGroup> TwoGroups() {
    return {{{Kind::Id, 1, {}}, "1", 1033, {Solid(16, 16, 4, 2), Solid(32, 32, 8, 3)}},
            {{Kind::Name, 0, "MAIN"}, "MAIN", 1033, {Solid(32, 32, 4, 1)}}};
}

// Picks row in the next chooser that opens and presses OK, or Cancel for -1.
void AnswerChooser(int row) {
    // The answer is queued on a zero timer, so it runs from the event loop the next chooser opens;
    // by then that chooser is the active modal widget.
    QTimer::singleShot(0, [row] {
        auto* dialog = qobject_cast<PutIntoProgramDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // A negative row cancels; nothing is selected.
        if (row < 0) return dialog->reject();
        dialog->groupList->setCurrentRow(row);
        dialog->accept();
    });
}

}  // namespace

class TestPutIntoProgramDialog : public QObject {
    Q_OBJECT

private slots:
    void listsTheGroupsWithTheirPicturesThenAdding() {
        PutIntoProgramDialog dialog(TwoGroups());
        QListWidget& list = *dialog.groupList;
        // Two groups plus the closing Add entry.
        QCOMPARE(list.count(), 3);
        QCOMPARE(list.item(0)->text(), QString("Group 1 (2 images)"));
        QCOMPARE(list.item(1)->text(), QString("Group MAIN (1 image)"));
        QCOMPARE(list.item(2)->text(), QString("Add as a new group"));
        // Each group shows its own picture.
        const QImage first = list.item(0)->icon().pixmap(32, 32).toImage();
        const QImage second = list.item(1)->icon().pixmap(32, 32).toImage();
        QVERIFY(first.pixelColor(16, 16).alpha() > 0);
        QVERIFY(first != second);

        // Row 0 is current from the start, so Choice gives group 1 without any selection.
        QCOMPARE(list.currentRow(), 0);
        QCOMPARE(dialog.Choice().kind, Kind::Id);
        QCOMPARE(dialog.Choice().id, uint16_t(1));
        list.setCurrentRow(1);
        QCOMPARE(dialog.Choice().kind, Kind::Name);
        QCOMPARE(dialog.Choice().name, std::string("MAIN"));
        list.setCurrentRow(2);
        QCOMPARE(dialog.Choice().kind, Kind::Add);
    }

    void aProgramWithoutIconsOffersOnlyAdding() {
        // With no groups, the Add entry is the only row and the choice.
        PutIntoProgramDialog dialog({});
        QCOMPARE(dialog.groupList->count(), 1);
        QCOMPARE(dialog.Choice().kind, Kind::Add);
    }

    void okGivesTheChoiceAndCancelNothing() {
        // Each answer is queued before ChooseIconGroup blocks; row 1 gives the MAIN target, and
        // Cancel gives an empty optional.
        AnswerChooser(1);
        const std::optional<IconGroupTarget> chosen = ChooseIconGroup(TwoGroups(), nullptr);
        QVERIFY(chosen);
        QCOMPARE(chosen->name, std::string("MAIN"));
        AnswerChooser(-1);
        QVERIFY(!ChooseIconGroup(TwoGroups(), nullptr));
    }
};

}  // namespace tavrin

QTEST_MAIN(tavrin::TestPutIntoProgramDialog)
#include "test_PutIntoProgramDialog.moc"
