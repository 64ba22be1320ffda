/*
 * Tests of the file helpers: atomic writes, whole reads, head-checked reads, exclusive scratch
 * files and write-or-replace. Each failure is expected as a FileError whose message starts with
 * the action and the path and ends with the system's reason in brackets. faults::FileSizeLimit
 * stands for a full disk for as long as it lives, and EntriesIn checks that a failed write leaves
 * no extra file beside its target.
 */
#include "platform/SafeFile.h"
#include "platform/ErrorAdapter.h"

#include "support/Faults.h"
#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace tavrin {

namespace {

// Hidden files count too, so a leftover temporary shows up whatever its name.
int EntriesIn(const std::string& folder) {
    return static_cast<int>(QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Hidden).size());
}

}  // namespace

TEST(SafeFile, WritesAndReadsBack) {
    const std::string path = testpages::TempPath("safe-roundtrip.bin");
    const Bytes data = {1, 2, 3, 4, 5};
    WriteFileAtomically(path, data);
    EXPECT_EQ(ReadWholeFile(path), data);
}

// A reader that needs a signature reads a file whole only when its first
// bytes carry it; a large file that merely bears the extension costs only
// those bytes.
TEST(SafeFile, ReadWholeFileIfReadsTheRestOnlyAfterAFittingHead) {
    // The lambda reads two bytes; the one-byte file below shows it is not called when the file is
    // shorter than the head.
    const auto startsWithAb = [](std::span<const uint8_t> head) { return head[0] == 'a' && head[1] == 'b'; };
    const std::string path = testpages::TempPath("head.bin");
    tools::WriteFile(path, Bytes{'a', 'b', 'c', 'd'});
    EXPECT_EQ(ReadWholeFileIf(path, 2, startsWithAb), (Bytes{'a', 'b', 'c', 'd'}));
    tools::WriteFile(path, Bytes{'x'});  // shorter than the head: all of it, untested
    EXPECT_EQ(ReadWholeFileIf(path, 2, startsWithAb), Bytes{'x'});

    const std::string large = testpages::TempPath("large.bin");
    tools::WriteFile(large, Bytes{'n', 'o'});
    // The file grows to 512 MiB, but the two-byte result shows that a refused head returns only
    // those bytes.
    std::filesystem::resize_file(large, uint64_t(512) << 20);  // sparse: nothing is written
    EXPECT_EQ(ReadWholeFileIf(large, 2, startsWithAb), (Bytes{'n', 'o'}));
    std::filesystem::remove(large);

    const std::string absent = testpages::TempPath("absent-head.ico");
    try {
        ReadWholeFileIf(absent, 2, startsWithAb);
        ADD_FAILURE() << "read a missing file";
    } catch (const FileError& e) {
        // rfind at position 0 checks a prefix: the reason that follows "(" depends on the system.
        EXPECT_EQ(std::string(e.what()).rfind("Cannot open file: " + absent + " (", 0), 0u) << e.what();
    }
}

TEST(SafeFile, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    const std::string folder = testpages::TempPath("full-disk");
    QDir().mkpath(QString::fromStdString(folder));
    const std::string path = folder + "/library.ico";
    const Bytes good(100, 0xAB);
    WriteFileAtomically(path, good);

    std::string error;
    {
        // The limit lasts only for this block, so the reads after it are not limited. 64 KiB is
        // over 4096 bytes, while the 100-byte file was written before the limit.
        faults::FileSizeLimit limit(4096);
        EXPECT_FALSE(CaptureFailure(error, [&] { WriteFileAtomically(path, Bytes(64 * 1024, 0xCD)); }));
    }
    // The target is named, with the system's reason (EFBIG).
    EXPECT_EQ(error, "Write file failed: " + path + " (File too large)");
    // The old bytes survive and the folder still holds one file, so the failed write removed its
    // temporary.
    EXPECT_EQ(tools::ReadFile(path), good);
    EXPECT_EQ(EntriesIn(folder), 1);
}

TEST(SafeFile, MissingFolderOrFileGivesAMessage) {
    const std::string folder = testpages::TempPath("no/such/folder/x.ico");
    try {
        WriteFileAtomically(folder, Bytes{1});
        ADD_FAILURE() << "wrote into a missing folder";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Cannot create file: " + folder + " (", 0), 0u) << e.what();
        // Context() carries the path alone, apart from the message.
        EXPECT_EQ(e.Context(), folder);
    }
    const std::string absent = testpages::TempPath("absent.ico");
    EXPECT_THROW(ReadWholeFile(absent), FileError);
    try {
        ReadWholeFile(absent);
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Cannot open file: " + absent + " (", 0), 0u) << e.what();
    }
}

TEST(SafeFile, ScratchFilesNeverReplaceOrFollowLinks) {
    const std::string path = testpages::TempPath("scratch.ico");
    WriteScratchFile(path, Bytes{1, 2, 3});
    EXPECT_EQ(tools::ReadFile(path), (Bytes{1, 2, 3}));
    // The second write is refused because the name exists, and the first contents stay.
    EXPECT_THROW(WriteScratchFile(path, Bytes{9}), FileError);  // exists already
    EXPECT_EQ(tools::ReadFile(path), (Bytes{1, 2, 3}));

    const std::string target = testpages::TempPath("victim.txt");
    tools::WriteFile(target, Bytes{7});
    const std::string link = testpages::TempPath("planted.ico");
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    // The name is a link to an existing file; the write is refused and the target keeps its byte.
    EXPECT_THROW(WriteScratchFile(link, Bytes{9}), FileError);
    EXPECT_EQ(tools::ReadFile(target), Bytes{7});
}

TEST(SafeFile, WriteOrReplaceWritesNewFilesAndReplacesOldOnesWhole) {
    const std::string folder = testpages::TempPath("write-or-replace");
    QDir().mkpath(QString::fromStdString(folder));
    const std::string fresh = folder + "/new.png";
    WriteOrReplaceFile(fresh, Bytes{1, 2});
    EXPECT_EQ(tools::ReadFile(fresh), (Bytes{1, 2}));
    WriteOrReplaceFile(fresh, Bytes{3});
    EXPECT_EQ(tools::ReadFile(fresh), Bytes{3});

    // A link, even a dangling one, is not a new file: it goes the atomic
    // write's way.
    const std::string target = folder + "/target.bin";
    tools::WriteFile(target, Bytes{7});
    const std::string link = folder + "/link.png";
    // The relative target resolves beside the link, inside folder.
    ASSERT_EQ(symlink("target.bin", link.c_str()), 0);
    WriteOrReplaceFile(link, Bytes{8});
    EXPECT_EQ(tools::ReadFile(link), Bytes{8});

    // A full disk: a new file is removed, an old one kept; nothing else stays.
    std::string error;
    {
        faults::FileSizeLimit limit(4096);
        // big.png is new, so after its failure it must be gone; the next call's failure overwrites
        // error, so the check below names fresh.
        EXPECT_FALSE(CaptureFailure(error, [&] { WriteOrReplaceFile(folder + "/big.png", Bytes(64 * 1024, 1)); }));
        EXPECT_FALSE(CaptureFailure(error, [&] { WriteOrReplaceFile(fresh, Bytes(64 * 1024, 1)); }));
    }
    EXPECT_EQ(error, "Write file failed: " + fresh + " (File too large)");
    // fresh keeps its last good contents, {3}, after the failed replace.
    EXPECT_EQ(tools::ReadFile(fresh), Bytes{3});
    EXPECT_EQ(EntriesIn(folder), 3);  // new.png, target.bin, link.png
}

}  // namespace tavrin
