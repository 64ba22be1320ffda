// Dragging icons out: temporary file names, when the files are written and
// that they go away with the drag's data.

#include "ViewFixtures.h"

#include "model/IcoFile.h"
#include "model/PageSource.h"
#include "platform/Error.h"
#include "platform/Messages.h"
#include "support/Tools.h"
#include "view/IconDrag.h"
#include "view/IconGridModel.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

namespace tavrin {

using namespace viewfixtures;

namespace {

// A private temporary folder for the duration of one test.
struct TempFolder {
    // QTemporaryDir deletes the folder and everything left in it when the test ends; dir is built
    // before the constructor body runs, so its path already exists when TMPDIR is pointed at it.
    QTemporaryDir dir;
    // With TMPDIR set, QDir::tempPath() returns this folder, so the names and files the drag code
    // makes under the temporary path land here and Files() sees nothing else.
    TempFolder() { qputenv("TMPDIR", QFile::encodeName(dir.path())); }
    // Unset so that later tests do not point at a folder that is about to be removed.
    ~TempFolder() { qunsetenv("TMPDIR"); }
    QString Path(const QString& name) const { return dir.path() + "/" + name; }
    // Only regular files, sorted by name, so expected lists are written in name order rather than
    // in the order the files were made.
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }
};

// Strips the folder so results compare the same whatever temporary path the run got.
QStringList BaseNames(const QStringList& paths) {
    QStringList names;
    for (const QString& path : paths) names << QFileInfo(path).fileName();
    return names;
}

// A document of icons with the given names, all of them selected.
struct Document {
    // list is declared before view, so the view model is destroyed first and never outlives the
    // icons it points into.
    IconList list;
    IconGridModel view;
    explicit Document(const QStringList& names) {
        // Every icon gets the same two pages: 16 x 16, and 32 x 32 with the two further fields 8
        // and 3.
        for (const QString& name : names) list.Add(MakeIcon(name.toStdString(), {{16, 16}, {32, 32, 8, 3}}));
        view.SetSource(&list);
        view.SelectAll();
    }
};

// Page bytes as a library file holds them, or, once written into by
// another program, none.
struct LibraryFile : PageSource {
    // The stored pages laid end to end; icons address them by offset and length.
    Bytes bytes;
    bool changed = false;
    Bytes Read(uint64_t offset, uint64_t length) const override {
        // The change check comes before the range check, so any read after changed is set throws,
        // even one that would be in range.
        if (changed) throw Error(msg::kFileChangedWhileOpen);
        RequireRange(offset, length, bytes.size());
        // Copies exactly the bytes from offset up to offset plus length.
        return Bytes(bytes.begin() + static_cast<ptrdiff_t>(offset),
                     bytes.begin() + static_cast<ptrdiff_t>(offset + length));
    }
};

}  // namespace

class TestIconDrag : public QObject {
    Q_OBJECT

private slots:
    // Each row gives icon names, the view items to select, files already in the folder and the
    // base names expected, in the order of the returned paths.
    void fileNames_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QStringList>("expected");
        // A repeated name gets a number, starting at 1, before the extension.
        QTest::newRow("two Folders") << QStringList{"Folder", "Folder"} << QList<int>{0, 1} << QStringList{}
                                     << QStringList{"Folder.ico", "Folder1.ico"};
        // A name already on disk counts as taken, so both icons move on to 1 and 2.
        QTest::newRow("Folder.ico already there")
            << QStringList{"Folder", "Folder"} << QList<int>{0, 1} << QStringList{"Folder.ico"}
            << QStringList{"Folder1.ico", "Folder2.ico"};
        // An icon with no name is named by its 1-based position, three digits wide: index 6 gives
        // 007.
        QTest::newRow("no name at position 7") << QStringList{"a", "b", "c", "d", "e", "f", ""} << QList<int>{6}
                                               << QStringList{} << QStringList{"007.ico"};
        // Surrounding blanks and control characters go; a name left empty falls back to its
        // position, here 002 for index 1.
        QTest::newRow("blanks and controls trimmed") << QStringList{" \t spaced\r\n", "   "} << QList<int>{0, 1}
                                                     << QStringList{} << QStringList{"spaced.ico", "002.ico"};
        QTest::newRow("case does not tell names apart")
            << QStringList{"Icon", "ICON"} << QList<int>{0, 1} << QStringList{} << QStringList{"Icon.ico", "ICON1.ico"};
        // Slashes become underscores while dots stay, so the name stays a single file in the
        // folder.
        QTest::newRow("a name cannot leave the folder")
            << QStringList{"../../etc/evil", "a/b"} << QList<int>{0, 1} << QStringList{}
            << QStringList{".._.._etc_evil.ico", "a_b.ico"};
        // Selected as items 2 then 0, yet the names come out in item order.
        QTest::newRow("only the selected, in display order")
            << QStringList{"x", "y", "z"} << QList<int>{2, 0} << QStringList{} << QStringList{"x.ico", "z.ico"};
    }
    void fileNames() {
        QFETCH(QStringList, names);
        QFETCH(QList<int>, selected);
        QFETCH(QStringList, existing);
        QFETCH(QStringList, expected);
        TempFolder temp;
        for (const QString& name : existing) tools::WriteFile(temp.Path(name).toStdString(), Bytes{1});
        Document doc(names);
        // Document selects everything, so the selection is cleared before only the row's items are
        // set.
        doc.view.UnselectAll();
        for (int i : selected) doc.view.SetSelected(i, true);
        const QStringList paths = DragFileNames(doc.view, QDir::tempPath());
        QCOMPARE(BaseNames(paths), expected);
        // Each path must lie directly in the temporary folder, never in a folder above or below
        // it.
        for (const QString& path : paths) QCOMPARE(QFileInfo(path).absolutePath(), temp.dir.path());
    }

    void longNamesFitAFileName() {
        TempFolder temp;
        // 300 characters take 600 bytes; the name has to be cut so its encoded form, extension
        // included, fits in 255 bytes.
        Document doc({QString(300, QChar(0xE4))});  // 2 bytes each in UTF-8
        const QStringList paths = DragFileNames(doc.view, QDir::tempPath());
        QCOMPARE(paths.size(), 1);
        QVERIFY(QFile::encodeName(QFileInfo(paths[0]).fileName()).size() <= 255);
    }

    // Names that are not UTF-8 are Windows-1252 on screen and on disk alike.
    void eightBitNamesBecomeUtf8FileNames() {
        TempFolder temp;
        IconList list;
        // These bytes are not valid UTF-8, so they are read as Windows-1252; the expected file
        // name holds each 0xE9 as the UTF-8 pair C3 A9.
        list.Add(MakeIcon("\xE9t\xE9", {{16, 16}}));
        list.Add(MakeIcon("Ordner \xC3\xA4", {{16, 16}}));
        IconGridModel view;
        view.SetSource(&list);
        view.SelectAll();
        IconDragMimeData data(&view);
        // The button counts as released, so the first request both fixes the names and writes the
        // files.
        data.SetButtonProbe([] { return false; });
        // The URLs are thrown away; the call is made only for the files it writes.
        data.urls();
        QCOMPARE(temp.Files(),
                 (QStringList{QString::fromUtf8("Ordner \xC3\xA4.ico"), QString::fromUtf8("\xC3\xA9t\xC3\xA9.ico")}));
    }

    // Names are fixed by the first request; files appear only after the drop.
    void filesAreWrittenAfterTheDropAndDeletedWithTheData() {
        TempFolder temp;
        Document doc({"Folder", "Folder", "Other"});
        // Other is deselected, so two files are expected, both from the name Folder.
        doc.view.SetSelected(2, false);
        bool held = true;
        // Made on the heap so the test can delete it and check that the files go with it.
        auto* data = new IconDragMimeData(&doc.view);
        data->SetButtonProbe([&] { return held; });
        QCOMPARE(data->formats(), QStringList{"text/uri-list"});
        QVERIFY(data->hasUrls());
        QVERIFY(!data->hasFormat("text/plain"));
        // While the button is held, the request fixes the names but writes nothing.
        const QList<QUrl> early = data->urls();
        QCOMPARE(early.size(), 2);
        QCOMPARE(BaseNames({early[0].toLocalFile(), early[1].toLocalFile()}),
                 (QStringList{"Folder.ico", "Folder1.ico"}));
        QVERIFY(temp.Files().isEmpty());

        held = false;  // the button is released over a target, which asks again
        // The second request gives the same URLs it gave while held, now with the files behind
        // them.
        QCOMPARE(data->urls(), early);
        QCOMPARE(temp.Files(), (QStringList{"Folder.ico", "Folder1.ico"}));
        // icotool reads what we wrote: the icon with both of its pages.
        const auto listed = tools::Run("icotool", {"-l", early[1].toLocalFile().toStdString()});
        QCOMPARE(listed.exitCode, 0);
        const QString out = QString::fromLatin1(reinterpret_cast<const char*>(listed.out.data()),
                                                static_cast<qsizetype>(listed.out.size()));
        // Both page widths and the 8-bit depth of the larger page must show in the listing.
        QVERIFY2(out.contains("--width=16") && out.contains("--width=32") && out.contains("--bit-depth=8"),
                 qPrintable(out));
        // Deleting the drag data removes the files it wrote.
        delete data;
        QVERIFY(temp.Files().isEmpty());
    }

    void earlyRequestGetsItsFilesWhenTheDragIsAccepted() {
        TempFolder temp;
        Document doc({"a", "b"});
        IconDragMimeData data(&doc.view);
        data.SetButtonProbe([] { return true; });
        data.urls();
        QVERIFY(temp.Files().isEmpty());
        // An accepted drop writes the files that the earlier request only named.
        data.DragFinished(true);
        QCOMPARE(temp.Files(), (QStringList{"a.ico", "b.ico"}));
    }

    // Icons whose pages still lie in their library file are dragged whole;
    // one whose file no longer gives them is left out rather than written
    // with other bytes.
    void iconsStillInTheirFileAreWrittenWhole() {
        TempFolder temp;
        const Bytes small = testpages::Solid(16, 16, 4, 1), large = testpages::Solid(32, 32, 8, 3);
        auto file = std::make_shared<LibraryFile>();
        file->bytes = small;
        file->bytes.insert(file->bytes.end(), large.begin(), large.end());
        Document doc({"loaded"});
        // Both icons point at the same two stored pages; neither has them loaded yet.
        for (const char* name : {"stored", "gone"}) {
            auto icon = std::make_unique<Icon>();
            icon->SetName(name);
            QVERIFY(icon->AddStoredImage(file, 0, small.size(), *ReadPageHeader(small)));
            QVERIFY(icon->AddStoredImage(file, small.size(), large.size(), *ReadPageHeader(large)));
            doc.list.Add(std::move(icon));
        }
        // The icons were added after Document's constructor, so the source is set and everything
        // selected again for the view to see them.
        doc.view.SetSource(&doc.list);
        doc.view.SelectAll();
        // Index 1 is "stored"; only its first page is read here.
        doc.list[1].Page(0);  // the one page drawn so far
        IconDragMimeData data(&doc.view);
        data.SetButtonProbe([] { return true; });
        data.urls();
        // stored reads all its pages before the file changes, while gone (index 2) never does, so
        // its reads throw and it is left out of the drag.
        doc.list[1].ReadStoredPages();
        file->changed = true;
        data.DragFinished(true);
        QCOMPARE(temp.Files(), (QStringList{"loaded.ico", "stored.ico"}));
        Icon written;
        // Reads the written file back so each page can be compared byte for byte with the stored
        // one.
        ReadIcoStream(tools::ReadFile(temp.Path("stored.ico").toStdString()), written);
        QCOMPARE(written.PageCount(), 2);
        QVERIFY(written.Page(0) == small);
        QVERIFY(written.Page(1) == large);
    }

    void cancelledDragWritesNothing_data() {
        QTest::addColumn<bool>("askedEarly");
        QTest::newRow("never asked") << false;
        QTest::newRow("asked while held") << true;
    }
    // Whether or not names were asked for, a refused drop writes nothing, and destroying the data
    // leaves the folder empty.
    void cancelledDragWritesNothing() {
        QFETCH(bool, askedEarly);
        TempFolder temp;
        Document doc({"a", "b"});
        {
            IconDragMimeData data(&doc.view);
            data.SetButtonProbe([] { return true; });
            if (askedEarly) data.urls();
            data.DragFinished(false);
            QVERIFY(temp.Files().isEmpty());
            QVERIFY(!data.FilesWritten());
        }
        QVERIFY(temp.Files().isEmpty());
    }

    // Files that were there before the drag are not ours to delete.
    void onlyOurOwnFilesAreDeleted() {
        TempFolder temp;
        Document doc({"a"});
        {
            IconDragMimeData data(&doc.view);
            data.SetButtonProbe([] { return true; });
            // The button is held, so nothing is written and the drag owns no file.
            data.urls();                                                   // names fixed: a.ico
            // The file appears after the names were fixed, under the very name the drag chose.
            tools::WriteFile(temp.Path("a.ico").toStdString(), Bytes{7});  // someone else's
        }
        // The file outlives the drag data because the drag never wrote it.
        QCOMPARE(temp.Files(), QStringList{"a.ico"});
    }

    void atMostAThousandFiles() {
        TempFolder temp;
        IconList list;
        // 1200 icons; Fill's names make the last file kept 999.ico and the first dropped 1000.ico.
        Fill(list, 1200, {{16, 16, 4, 1}});
        IconGridModel view;
        view.SetSource(&list);
        view.SelectAll();
        {
            IconDragMimeData data(&view);
            data.SetButtonProbe([] { return false; });
            // The button is released, so the cut applies to both the URLs and the files written.
            QCOMPARE(data.urls().size(), kMaxDragFiles);
            QCOMPARE(temp.Files().size(), kMaxDragFiles);
            QVERIFY(QFileInfo::exists(temp.Path("999.ico")));
            QVERIFY(!QFileInfo::exists(temp.Path("1000.ico")));
        }
        // All capped files go when the data leaves its scope.
        QVERIFY(temp.Files().isEmpty());
    }
};

}  // namespace tavrin

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this source file.
QTEST_MAIN(tavrin::TestIconDrag)
#include "test_IconDrag.moc"
