#include "platform/SafeFile.h"

#include "support/Faults.h"
#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

namespace tavrin {

namespace {

int EntriesIn(const std::string& folder) {
    return static_cast<int>(QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Hidden).size());
}

}  // namespace

TEST(SafeFile, WritesAndReadsBack) {
    const std::string path = testpages::TempPath("safe-roundtrip.bin");
    const Bytes data = {1, 2, 3, 4, 5};
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, data, error)) << error;
    Bytes back;
    ASSERT_TRUE(ReadWholeFile(path, back, error)) << error;
    EXPECT_EQ(back, data);
}

TEST(SafeFile, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    const std::string folder = testpages::TempPath("full-disk");
    QDir().mkpath(QString::fromStdString(folder));
    const std::string path = folder + "/library.ico";
    const Bytes good(100, 0xAB);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, good, error));

    {
        faults::FileSizeLimit limit(4096);
        EXPECT_FALSE(WriteFileAtomically(path, Bytes(64 * 1024, 0xCD), error));
    }
    EXPECT_EQ(error, "Write file failed.");
    EXPECT_EQ(tools::ReadFile(path), good);
    EXPECT_EQ(EntriesIn(folder), 1);
}

TEST(SafeFile, MissingFolderOrFileGivesAMessage) {
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(testpages::TempPath("no/such/folder/x.ico"), Bytes{1}, error));
    EXPECT_NE(error.find("Cannot create file"), std::string::npos);
    Bytes out;
    EXPECT_FALSE(ReadWholeFile(testpages::TempPath("absent.ico"), out, error));
    EXPECT_NE(error.find("Cannot open file"), std::string::npos);
}

TEST(SafeFile, ScratchFilesNeverReplaceOrFollowLinks) {
    const std::string path = testpages::TempPath("scratch.ico");
    std::string error;
    ASSERT_TRUE(WriteScratchFile(path, Bytes{1, 2, 3}, error)) << error;
    EXPECT_EQ(tools::ReadFile(path), (Bytes{1, 2, 3}));
    EXPECT_FALSE(WriteScratchFile(path, Bytes{9}, error));  // exists already
    EXPECT_EQ(tools::ReadFile(path), (Bytes{1, 2, 3}));

    const std::string target = testpages::TempPath("victim.txt");
    tools::WriteFile(target, Bytes{7});
    const std::string link = testpages::TempPath("planted.ico");
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    EXPECT_FALSE(WriteScratchFile(link, Bytes{9}, error));
    EXPECT_EQ(tools::ReadFile(target), Bytes{7});
}

}  // namespace tavrin
