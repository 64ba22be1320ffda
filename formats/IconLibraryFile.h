#pragma once
// IconLibraryFile reads icon libraries (the 32-bit PE form, any PE module with icon
// resources, and the 16-bit NE form) into an icon list, and writes an icon
// list as a 32-bit PE icon library.

#include "platform/ByteReader.h"

#include <QDate>

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tavrin {

class IconList;
class PeResources;
struct IconOutline;

class IconLibraryFile {
public:
    std::string LastError;
    std::string FileName;
    // The name table entries of the last save.
    std::vector<std::string> NameList;
    // The local date written into the time stamps; tests set a fixed one.
    std::function<QDate()> Today = [] { return QDate::currentDate(); };

    // Appends the library's icons to list and reports how many in count.
    // False with LastError set when the file is neither form.
    bool LoadFromFile(const std::string& fileName, IconList& list, int& count);
    // The same icons, read as far as showing them needs: of the PE form only
    // the directories and the header of each page; every page stays in the
    // file (Icon::AddStoredImage), which stays open until the last of them
    // is read. The NE form is read whole.
    bool LoadFromFileLazily(const std::string& fileName, IconList& list, int& count);
    // The icons LoadFromFile would append to an empty list, with their
    // names, page headers and page sizes, read without the page bytes.
    bool OutlineFromFile(const std::string& fileName, std::vector<IconOutline>& icons);
    // The same as LoadFromFile over the file's bytes already in memory; fileName seeds the
    // default icon names.
    bool LoadFromMemory(std::span<const uint8_t> bytes, const std::string& fileName, IconList& list,
                        int& count);

    // Writes list as an icon library. The file is replaced only when every
    // byte has been written; on failure an existing file stays as it was.
    bool SaveToFile(const std::string& fileName, const IconList& list);
    // The file SaveToFile writes, in memory. Raises Error when
    // the list does not fit the format.
    Bytes LibraryImage(const IconList& list);

    // The two readers on their own (LoadFromMemory tries them in turn).
    bool ReadPeLibrary(std::span<const uint8_t> bytes, IconList& list, int& count);
    bool ReadNeLibrary(std::span<const uint8_t> bytes, IconList& list, int& count);

private:
    // Pages read now, or (lazily) left in the file where it can.
    bool LoadPeIcons(const PeResources& module, IconList& list, int& count, bool lazily = false);
    // The NE form of FileName, read whole.
    bool Load(const std::string& fileName, IconList& list, int& count, bool lazily);
    bool ReadNeFile(IconList& list, int& count);
};

}  // namespace tavrin
