/*
 * Builds a temporary folder holding subfolders, a dot-named folder and file, a read-only file and
 * folder, a working and a dangling symlink, and a FIFO. It then checks the attribute flags
 * ListFolder gives each name, "." and ".." included. Next it checks that ListFolderForWalk yields
 * the same names in the same order with the same flags, except that the read-only plain file loses
 * faReadOnly. Directories must also carry the same device and inode numbers in both listings.
 */
#include "platform/DirectoryListing.h"

#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <QDir>

#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tavrin {

TEST(FileFind, AttributesFollowTheClassicFlags) {
    const std::string root = testpages::TempPath("find");
    QDir().mkpath(QString::fromStdString(root + "/sub"));
    QDir().mkpath(QString::fromStdString(root + "/locked"));
    QDir().mkpath(QString::fromStdString(root + "/.hidden-dir"));
    tools::WriteFile(root + "/a.ico", Bytes{1});
    tools::WriteFile(root + "/.dot.ico", Bytes{1});
    tools::WriteFile(root + "/ro.ico", Bytes{1});
    chmod((root + "/ro.ico").c_str(), 0444);
    chmod((root + "/locked").c_str(), 0555);
    // The link target is relative, so it resolves against the folder that holds the link.
    ASSERT_EQ(symlink("a.ico", (root + "/link.ico").c_str()), 0);
    ASSERT_EQ(symlink("missing", (root + "/dangling.ico").c_str()), 0);
    mkfifo((root + "/pipe").c_str(), 0644);

    std::vector<DirectoryEntry> entries;
    ASSERT_TRUE(ListFolder(root, entries));
    std::map<std::string, uint32_t> attr;
    for (const auto& e : entries) attr[e.Name] = e.Attr;
    EXPECT_EQ(attr["."], faDirectory);
    EXPECT_EQ(attr[".."], faDirectory);
    EXPECT_EQ(attr["sub"], faDirectory);
    // A folder without write permission is reported read-only as well as a directory.
    EXPECT_EQ(attr["locked"], faDirectory | faReadOnly);
    EXPECT_EQ(attr[".hidden-dir"], faDirectory | faHidden);
    EXPECT_EQ(attr["a.ico"], faArchive);
    EXPECT_EQ(attr[".dot.ico"], faArchive | faHidden);
    EXPECT_EQ(attr["ro.ico"], faArchive | faReadOnly);
    // A link to a regular file gets the file's flags.
    EXPECT_EQ(attr["link.ico"], faArchive);
    // A dangling link and a FIFO get only faNormal, not faArchive.
    EXPECT_EQ(attr["dangling.ico"], faNormal);
    EXPECT_EQ(attr["pipe"], faNormal);

    // A folder that does not exist makes the listing return false.
    EXPECT_FALSE(ListFolder(root + "/no-such-folder", entries));

    // The walk's listing looks only at what is no plain file: a file's
    // write permission goes unseen, every kind stays the same.
    std::vector<DirectoryEntry> walked;
    ASSERT_TRUE(ListFolderForWalk(root, walked));
    ASSERT_TRUE(ListFolder(root, entries));
    // The comparison goes index by index, so both listings must produce their entries in the same
    // order.
    ASSERT_EQ(walked.size(), entries.size());
    for (size_t i = 0; i < walked.size(); ++i) {
        const DirectoryEntry &w = walked[i], &e = entries[i];
        ASSERT_EQ(w.Name, e.Name);
        EXPECT_EQ(w.Attr, w.Name == "ro.ico" ? faArchive : e.Attr) << w.Name;
        if (w.Attr & faDirectory) {
            EXPECT_EQ(std::tie(w.Device, w.Inode), std::tie(e.Device, e.Inode)) << w.Name;
        }
    }
    EXPECT_FALSE(ListFolderForWalk(root + "/no-such-folder", walked));
}

}  // namespace tavrin
