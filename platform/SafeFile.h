#pragma once
// Whole-file reads and writes. A write goes to a temporary file in the
// target's folder and replaces the target only once every byte is on disk,
// so a failed save never leaves a good file half overwritten.

#include "ByteReader.h"

#include <functional>
#include <span>
#include <string>

namespace tavrin {

// Each throws FileError with the message when the file could not be
// written in full; the old file, if any, is then untouched and no temporary
// file remains. A short write reports msg::WriteFileFailed with the path
// and the system's reason ("No space left on device").
void WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes);
// The same for a file made of pieces written one after another, so that
// large files need not be assembled in memory first.
void WriteFileAtomically(const std::string& path, std::span<const std::span<const uint8_t>> pieces);

// Writes path whichever way keeps what is there: a file that does not
// exist yet (not even as a link) is written as WriteScratchFile writes,
// without waiting for the disk, since there is nothing to lose; one that
// exists is replaced as WriteFileAtomically replaces it. Exports of many
// files to free names thus cost no disk sync per file.
void WriteOrReplaceFile(const std::string& path, std::span<const uint8_t> bytes);

// Writes a new scratch file (drag-out files, files handed to another
// program): fails rather than replace an existing file or follow a link,
// removes what it wrote on failure, and does not wait for the disk.
void WriteScratchFile(const std::string& path, std::span<const uint8_t> bytes);

// The file's bytes; throws FileError when the file cannot be opened or
// read, or is larger than maxSize bytes.
Bytes ReadWholeFile(const std::string& path, uint64_t maxSize = uint64_t(1) << 31);

// The same, once the first headSize bytes pass mayBe; when they do not,
// only they are returned (a file no longer than headSize is returned whole,
// untested). A reader that needs a signature at the start thus never reads
// more than 64 KiB of a large file that merely bears its extension, and
// still fails on the head as it would on all of it.
using HeadTest = std::function<bool(std::span<const uint8_t> head)>;
Bytes ReadWholeFileIf(const std::string& path, size_t headSize, const HeadTest& mayBe,
                      uint64_t maxSize = uint64_t(1) << 31);

}  // namespace tavrin
