// The main window as a screen reader walks it, in process through
// QAccessible: the tool bar's buttons have names, the icon grid is a list
// of cells named "<icon>, <N> images", and moving the current cell with
// the keys moves the focus a screen reader asks for.

#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "app/Settings.h"

#include "formats/IconLibraryFile.h"
#include "model/IconList.h"
#include "view/IconGridView.h"

#include "support/IconBuilder.h"
#include "support/PageBuilder.h"

#include <QAccessible>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <functional>

namespace tavrin {

using testpages::MakeIcon;
using testpages::Solid;

namespace {

struct Node {
    QAccessible::Role role;
    QString name;
    QAccessibleInterface* interface;
};

// Every interface under root, depth first.
void Walk(QAccessibleInterface* root, std::vector<Node>& nodes) {
    if (root == nullptr) return;
    nodes.push_back({root->role(), root->text(QAccessible::Name), root});
    for (int i = 0; i < root->childCount(); ++i) Walk(root->child(i), nodes);
}

const Node* Find(const std::vector<Node>& nodes, const std::function<bool(const Node&)>& match) {
    for (const Node& node : nodes)
        if (match(node)) return &node;
    return nullptr;
}

}  // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::unique_ptr<Settings> config_;
    std::unique_ptr<MainWindow> window_;

private slots:
    void init() {
        config_ = std::make_unique<Settings>(dir_.filePath("tavrin.ini").toStdString());
        IconList list;
        list.Add(MakeIcon("Folder", {Solid(32, 32, 4), Solid(32, 32, 8), Solid(16, 16, 4)}));
        list.Add(MakeIcon("Other", {Solid(32, 32, 4)}));
        const QString library = dir_.filePath("two.icl");
        IconLibraryFile().SaveToFile(library.toStdString(), list);
        window_ = std::make_unique<MainWindow>(*config_, "");
        window_->Start({library});
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    void cleanup() { window_.reset(); }

    void toolBarGridAndCellsHaveNames() {
        std::vector<Node> nodes;
        Walk(QAccessible::queryAccessibleInterface(window_.get()), nodes);

        // Every button of the tool bar says what it does, though it shows
        // only a picture.
        QAccessibleInterface* toolBar = QAccessible::queryAccessibleInterface(window_->Commands().mainToolBar);
        QVERIFY(toolBar != nullptr);
        QCOMPARE(toolBar->text(QAccessible::Name), QString("Main toolbar"));
        QStringList buttons;
        for (int i = 0; i < toolBar->childCount(); ++i) {
            QAccessibleInterface* child = toolBar->child(i);
            const QAccessible::Role role = child->role();
            if (child->state().invisible || (role != QAccessible::Button && role != QAccessible::CheckBox)) continue;
            QVERIFY2(!child->text(QAccessible::Name).isEmpty(), "a tool button without a name");
            buttons << child->text(QAccessible::Name);
        }
        for (const char* name : {"New", "Open", "Save", "Raw mode", "Extract icons from files", "Exit"})
            QVERIFY2(buttons.contains(name), qPrintable(buttons.join(", ")));
        // On Linux a combo box's name is its current entry; what it is for
        // comes as its description.
        QVERIFY(Find(nodes, [](const Node& n) {
            return n.role == QAccessible::ComboBox &&
                   n.interface->text(QAccessible::Description) == "Image format of the specific mode";
        }));

        const Node* grid = Find(nodes, [](const Node& n) { return n.role == QAccessible::List && n.name == "Icons"; });
        QVERIFY(grid != nullptr);
        QCOMPARE(grid->interface->object(), static_cast<QObject*>(window_->Grid()));
        QStringList cells;
        for (int i = 0; i < grid->interface->childCount(); ++i) {
            QAccessibleInterface* cell = grid->interface->child(i);
            if (cell->role() != QAccessible::ListItem) continue;
            cells << cell->text(QAccessible::Name);
            QCOMPARE(grid->interface->indexOfChild(cell), i);
            QCOMPARE(cell->parent(), grid->interface);
            QVERIFY(!cell->rect().isEmpty());
            QCOMPARE(grid->interface->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
        }
        QCOMPARE(cells, (QStringList{"Folder, 3 images", "Other, 1 image"}));
    }

    // What a screen reader asks on the grid's focus event: the focused cell
    // is the current one, whichever key moved it.
    void focusFollowsTheCurrentCell() {
        IconGridView* grid = window_->Grid();
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Home);
        QTest::keyClick(grid, Qt::Key_Right);
        QCOMPARE(grid->CurrentSelected(), 1);
        QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(grid)->focusChild();
        QVERIFY(focused != nullptr);
        QCOMPARE(focused->text(QAccessible::Name), QString("Other, 1 image"));
        QVERIFY(focused->state().focused);
        QVERIFY(focused->state().selected);
        QTest::keyClick(grid, Qt::Key_Left);
        focused = QAccessible::queryAccessibleInterface(grid)->focusChild();
        QCOMPARE(focused->text(QAccessible::Name), QString("Folder, 3 images"));
    }
};

}  // namespace tavrin

QTEST_MAIN(tavrin::TestAccessibility)
#include "test_Accessibility.moc"
