#pragma once
// What the exporters for other desktops (ICNS, iconset, icon theme) share:
// one square picture per size, taken from the deepest page of that size and
// decoded as the page decoder draws it, and the loop that skips icons with
// no page of a size the format holds.

#include "BuiltIn.h"
#include "platform/ByteReader.h"

#include <QImage>

#include <map>
#include <string>

namespace tavrin {

class Icon;

// Each square page size of icon with the index of its deepest page (the
// first of equal depth).
std::map<int, int> DeepestSquarePages(const Icon& icon);

// The page in straight ARGB32 (alpha, or the AND mask as Windows applies
// it); throws Error when the page fails the size rule or cannot be decoded.
QImage PagePicture(const Icon& icon, int pageIndex);

// The picture as a PNG file image; throws Error when it cannot be encoded.
Bytes EncodePng(const QImage& picture);

// An exporter writing what an icon has of the sizes its format holds. An
// icon with none of them is skipped, the others are written, and the
// export then fails with a message naming the skipped icons.
class DesktopIconExporter : public BuiltInExporter {
public:
    using BuiltInExporter::BuiltInExporter;

    bool ExportIconList(IconList& list, int count, const IndexBlock& indices, bool singleSize, int width,
                        int height, const std::string& folder, const std::string& baseName,
                        int& exported) override;

protected:
    // What the format is called and the sizes it holds, for the message.
    virtual std::string FormatName() const = 0;
    virtual std::string SizesText() const = 0;
    virtual bool HoldsSize(int size) const = 0;
    // Called before the first icon of an export.
    virtual void BeginExport(const std::string& folder);
    // pages: size to page index, only sizes the format holds, never empty.
    virtual void WriteIcon(const Icon& icon, const std::map<int, int>& pages, const std::string& folder,
                           const std::string& baseName, int number) = 0;
};

}  // namespace tavrin
