#include "Importer.h"

#include "platform/Bitmap.h"
#include "platform/Error.h"
#include "platform/Messages.h"

namespace tavrin {

// An importer is asked only for what its capabilities name; the others fail.
int Importer::ReadIcons(const std::string& path, IconList&) const { throw Error(msg::kNotSupportFile, path); }

int Importer::PageCount(const std::string& path, QSize) const { throw Error(msg::kNotSupportFile, path); }

Bitmap Importer::ReadPage(const std::string& path, int, QSize) const { throw Error(msg::kNotSupportFile, path); }

std::vector<Bitmap> Importer::RenderImages(const std::string& path, int, const std::vector<int>&) const {
    throw Error(msg::kNotSupportFile, path);
}

}  // namespace tavrin
