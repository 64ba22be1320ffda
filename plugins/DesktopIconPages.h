#pragma once
// What the exporters for other desktops (ICNS, iconset, icon theme) share:
// one square picture per size, taken from the deepest page of that size and
// decoded as the page decoder draws it, and the loop that skips icons with
// no page of a size the format holds. And what their importers share: a
// picture file made an icon page, one page per pixel size.

#include "BuiltIn.h"
#include "platform/ByteReader.h"

#include <QImage>

#include <map>
#include <memory>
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

// The largest picture file an iconset or icon theme importer reads.
inline constexpr uint64_t kLargestPictureFile = uint64_t(64) << 20;

// A PNG file as an icon page, its bytes as they are; an XPM file (read by
// the image bridge) as a PNG page of its pixels. Raises Error when the file
// is larger than kLargestPictureFile or holds no picture.
Bytes PictureFilePage(const std::string& path, bool xpm);

// Appends page to icon unless it has a page of that pixel size already: the
// first picture of a size wins. Reports a page the icon does not take
// (its picture named by what).
void AddPageOfNewSize(Icon& icon, const Bytes& page, const std::string& what);

// What one export of a desktop format keeps from icon to icon (an icon
// theme: its folder, the names and sizes written so far). It lives for one
// call, so the exporter itself keeps nothing.
class DesktopExport {
public:
    virtual ~DesktopExport() = default;
};

// An exporter writing what an icon has of the sizes its format holds. An
// icon with none of them is skipped, the others are written, and the
// export then fails with a message naming the skipped icons.
class DesktopIconExporter : public BuiltInExporter {
public:
    explicit DesktopIconExporter(const BuiltInFacts& facts);

protected:
    void Write(const ExportRequest& request, ExportProgress& progress) const override;

    // What the format is called and the sizes it holds, for the message.
    virtual std::string FormatName() const = 0;
    virtual std::string SizesText() const = 0;
    virtual bool HoldsSize(int size) const = 0;
    // What the export keeps from icon to icon; null when nothing.
    virtual std::unique_ptr<DesktopExport> BeginExport(const ExportRequest& request) const;
    // pages: size to page index, only sizes the format holds, never empty;
    // state: what BeginExport gave.
    virtual void WriteIcon(const Icon& icon, const std::map<int, int>& pages, const ExportRequest& request, int number,
                           DesktopExport* state) const = 0;
};

}  // namespace tavrin
