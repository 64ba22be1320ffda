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
    std::string FileName;
    // The name table entries of the last save.
    std::vector<std::string> NameList;
    // The local date written into the time stamps; tests set a fixed one.
    std::function<QDate()> Today = [] { return QDate::currentDate(); };

    // Appends the library's icons to list and says how many. Raises Error,
    // with the file as its context, when the file is neither form; icons
    // read before a fault further on stay in list.
    int LoadFromFile(const std::string& fileName, IconList& list);
    // The same icons, read as far as showing them needs: of the PE form only
    // the directories and the header of each page; every page stays in the
    // file (Icon::AddStoredImage), which stays open until the last of them
    // is read. The NE form is read whole.
    int LoadFromFileLazily(const std::string& fileName, IconList& list);
    // The icons LoadFromFile would append to an empty list, with their
    // names, page headers and page sizes, read without the page bytes.
    std::vector<IconOutline> OutlineFromFile(const std::string& fileName);
    // The same as LoadFromFile over the file's bytes already in memory; fileName seeds the
    // default icon names.
    int LoadFromMemory(std::span<const uint8_t> bytes, const std::string& fileName, IconList& list);

    // Writes list as an icon library. The file is replaced only when every
    // byte has been written; on failure (raised as Error naming the file) an
    // existing file stays as it was.
    void SaveToFile(const std::string& fileName, const IconList& list);
    // The file SaveToFile writes, in memory. Raises Error when
    // the list does not fit the format.
    Bytes LibraryImage(const IconList& list);

    // The two readers on their own (LoadFromMemory tries them in turn).
    int ReadPeLibrary(std::span<const uint8_t> bytes, IconList& list);
    int ReadNeLibrary(std::span<const uint8_t> bytes, IconList& list);

private:
    // Pages read now, or (lazily) left in the file where it can.
    int LoadPeIcons(const PeResources& module, IconList& list, bool lazily = false);
    // The file tried as the PE form, then as the NE form.
    int Load(const std::string& fileName, IconList& list, bool lazily);
    // The NE form of FileName, read whole.
    int ReadNeFile(IconList& list);
};

}  // namespace tavrin
