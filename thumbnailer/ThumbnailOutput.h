#pragma once
// Writing the thumbnail where the file manager asked for it.

#include <cstdint>
#include <span>
#include <string>

namespace tavrin {

// Writes png to path (through a link, to the file it names) by way of a
// temporary file in the same folder, renamed over path once every byte is
// written: a failure (a full disk) leaves path as it was and no temporary
// file. Unlike the program's saves it does not wait for the disk: the file
// manager reads the thumbnail at once, and a thumbnail is made again after
// a crash. A file that existed keeps its permissions; a new one gets those
// of the process's umask. Throws FileError with the message.
void WriteThumbnail(const std::string& path, std::span<const uint8_t> png);

}  // namespace tavrin
