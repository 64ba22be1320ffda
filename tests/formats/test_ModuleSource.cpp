// Reading a module range by range from its file: the bytes handed out are
// the file's, ranges outside the file fail before anything is read, and a
// file cut short after it was opened fails with a message (a mapped file
// would kill the reader instead).

#include "formats/ModuleSource.h"

#include "support/Tools.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>

namespace tavrin {

namespace {

// 300 KiB of numbered bytes, so that ranges cross the reader's blocks.
Bytes Numbered() {
    Bytes bytes(300 * 1024);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    return bytes;
}

struct OnDisk {
    QTemporaryDir folder;
    std::string path = folder.path().toStdString() + "/module.dll";
    Bytes bytes = Numbered();
    OnDisk() { tools::WriteFile(path, bytes); }
};

Bytes Copy(std::span<const uint8_t> bytes) { return Bytes(bytes.begin(), bytes.end()); }

}  // namespace

TEST(FileSource, RangesAreTheFilesBytesAndOutsideRangesFail) {
    OnDisk disk;
    FileSource file;
    file.Open(disk.path);
    ASSERT_EQ(file.Size(), disk.bytes.size());
    const MemorySource memory(disk.bytes);
    // Within a block, across blocks, the whole file, empty at the end.
    const std::vector<FileRange> ranges = {
        {0, 64}, {65530, 20}, {1000, 200000}, {0, disk.bytes.size()}, {disk.bytes.size(), 0}, {131071, 1}, {5, 64}};
    for (const FileRange& r : ranges)
        EXPECT_EQ(Copy(file.Range(r.offset, r.length).All()), Copy(memory.Range(r.offset, r.length).All()))
            << r.offset << "+" << r.length;
    // ReadEach hands every range (overlapping, out of order, far apart) its own bytes.
    std::vector<Bytes> got(ranges.size());
    file.ReadEach(ranges, [&](size_t i, std::span<const uint8_t> b) { got[i] = Copy(b); });
    for (size_t i = 0; i < ranges.size(); ++i)
        EXPECT_EQ(got[i], Copy(memory.Range(ranges[i].offset, ranges[i].length).All())) << i;

    for (const FileRange& bad :
         {FileRange{disk.bytes.size(), 1}, FileRange{disk.bytes.size() - 3, 4}, FileRange{~uint64_t(0) - 1, 4}}) {
        EXPECT_THROW(file.Range(bad.offset, bad.length), ReadError);
        const FileRange one[] = {bad};
        EXPECT_THROW(file.ReadEach(one, [](size_t, std::span<const uint8_t>) {}), ReadError);
    }
}

TEST(FileSource, FileCutShortWhileOpenFailsWithAMessage) {
    OnDisk disk;
    FileSource file;
    file.Open(disk.path);
    EXPECT_EQ(file.U8(10), disk.bytes[10]);  // the first block is read and kept
    std::filesystem::resize_file(disk.path, 100);
    EXPECT_EQ(file.U8(20), disk.bytes[20]);
    try {
        file.Range(200000, 16);
        FAIL() << "no error for bytes the file no longer has";
    } catch (const ReadError& e) {
        EXPECT_STREQ(e.what(), "The file became shorter while it was read");
    }
    const FileRange pages[] = {{50, 10}, {150000, 100}};
    EXPECT_THROW(file.ReadEach(pages, [](size_t, std::span<const uint8_t>) {}), ReadError);
}

TEST(FileSource, MissingFileOrFolderDoesNotOpen) {
    QTemporaryDir folder;
    for (const std::string& path : {folder.path().toStdString() + "/none.dll", folder.path().toStdString()}) {
        FileSource file;
        try {
            file.Open(path);
            ADD_FAILURE() << path << " opened";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
}

// Directories that ask for the same long range again and again (a crafted
// module can hold thousands of such entries) are served from one copy of
// the file; every range handed out stays valid and right.
TEST(FileSource, RepeatedLongRangesStayCorrectAfterTheWholeFileIsRead) {
    OnDisk disk;
    FileSource file;
    file.Open(disk.path);
    const uint64_t offset = 1000;
    const uint64_t length = 200 * 1024;
    std::vector<ByteReader> ranges;
    for (int i = 0; i < 40; ++i) ranges.push_back(file.Range(offset + i, length));
    for (int i = 0; i < 40; ++i) {
        const auto bytes = ranges[i].All();
        ASSERT_EQ(Copy(bytes), Bytes(disk.bytes.begin() + offset + i, disk.bytes.begin() + offset + i + length)) << i;
    }
}

}  // namespace tavrin
