/*
 * Walks a tree of files, dot-named entries, symlinks and a FIFO, recording each path given to
 * OnFile relative to the root. With IncludeSub set, the walk enters "sub" and reports its file. A
 * dot-named folder is reported as a path and not entered. Without IncludeSub, "sub" itself is
 * reported. Pipes, a link to a device and dangling links are never reported. A root that cannot be
 * listed goes to OnUnlisted with its errno, and Walk still returns true.
 */
#include "platform/FolderWalk.h"

#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace tavrin {

namespace fs = std::filesystem;

// What the listing names, what links lead to and what can be looked at
// decide what a walk meets: files (links to them too) and the folders it
// does not enter, never pipes, devices or dangling links.
TEST(FolderWalk, MeetsFilesAndFoldersNotEnteredAndPassesOverEverythingElse) {
    const std::string root = testpages::TempPath("folder-walk");
    // Leftovers from an earlier run are removed, since the expected lists must match exactly.
    fs::remove_all(root);
    fs::create_directories(root + "/sub");
    fs::create_directories(root + "/.hidden");
    tools::WriteFile(root + "/a.ico", Bytes{1});
    tools::WriteFile(root + "/.dot.ico", Bytes{1});
    tools::WriteFile(root + "/sub/x.ico", Bytes{1});
    tools::WriteFile(root + "/.hidden/y.ico", Bytes{1});
    fs::create_symlink("a.ico", root + "/link.ico");
    fs::create_symlink("missing", root + "/dangling.ico");
    // The link to a device must be passed over like the FIFO.
    fs::create_symlink("/dev/null", root + "/device.ico");
    ASSERT_EQ(mkfifo((root + "/pipe.ico").c_str(), 0644), 0);

    for (const auto& [includeSub, expected] :
         {std::pair{true, std::vector<std::string>{"/.dot.ico", "/.hidden", "/a.ico", "/link.ico", "/sub/x.ico"}},
          std::pair{false, std::vector<std::string>{"/.dot.ico", "/.hidden", "/a.ico", "/link.ico", "/sub"}}}) {
        FolderWalk walk;
        walk.IncludeSub = includeSub;
        std::vector<std::string> met;
        // The root prefix is stripped so the expected paths stay independent of the temporary
        // location.
        walk.OnFile = [&](const std::string& path) { met.push_back(path.substr(root.size())); };
        EXPECT_TRUE(walk.Walk(root));
        EXPECT_EQ(met, expected) << "IncludeSub " << includeSub;
    }
}

TEST(FolderWalk, AFolderThatCannotBeListedIsReportedWithTheSystemsReason) {
    const std::string root = testpages::TempPath("folder-walk-unlisted");
    fs::create_directories(root);
    tools::WriteFile(root + "/file", Bytes{1});
    for (const auto& [folder, reason] :
         {std::pair{root + "/no-such-folder", ENOENT}, std::pair{root + "/file", ENOTDIR}}) {
        FolderWalk walk;
        std::vector<std::pair<std::string, int>> unlisted;
        walk.OnUnlisted = [&](const std::string& path, int error) { unlisted.emplace_back(path, error); };
        walk.OnFile = [&](const std::string& path) { ADD_FAILURE() << "met " << path; };
        // Walk still succeeds: the listing failure goes only to OnUnlisted, and OnFile must never
        // be called.
        EXPECT_TRUE(walk.Walk(folder));
        EXPECT_EQ(unlisted, (std::vector<std::pair<std::string, int>>{{folder, reason}}));
    }
}

}  // namespace tavrin
