#pragma once
// The importer contract: icon lists or single bitmaps read from a file.

#include "RegistryItem.h"

#include <cstdint>
#include <string>

namespace tavrin {

class Bitmap;
class IconList;

class Importer : public RegistryItem {
public:
    Importer(PluginLibrary* plugIn, int itemIndex) : RegistryItem(plugIn, itemIndex, TAVRIN_KIND_IMPORT) {}

    virtual bool CanImportIconList();
    virtual bool CanImportBitmap();
    virtual bool IsMultiImage();
    // Appends the icons of FileName to List; Count grows by their number.
    virtual bool ImportIconList(IconList& list, const std::string& fileName, int& count);
    // With bitmap null: Page receives the number of images. Otherwise image
    // Page (from 0) goes into bitmap.
    virtual bool ImportBitmap(const std::string& fileName, uint16_t& page, Bitmap* bitmap);
};

}  // namespace tavrin
