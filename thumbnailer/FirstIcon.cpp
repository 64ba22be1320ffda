#include "FirstIcon.h"

#include "AniFrame.h"
#include "InputKind.h"

#include "formats/IconLibraryFile.h"
#include "formats/PeIconWalker.h"
#include "model/IcoFile.h"
#include "model/IconList.h"
#include "platform/ErrorAdapter.h"
#include "platform/SafeFile.h"

namespace tavrin {

bool FirstIcon::Open(const std::string& file, std::string& error) {
    return CaptureFailure(error, [&] { Load(file); });
}

void FirstIcon::Load(const std::string& file) {
    switch (KindOfInput(file)) {
        case InputKind::IconFile:
            LoadIconFile(file);
            break;
        case InputKind::AnimatedCursor:
            LoadAnimatedCursor(file);
            break;
        case InputKind::Library:
            LoadLibrary(file);
            break;
        case InputKind::Picture:
            LoadPicture(file);
            break;
        case InputKind::Unsupported:
            throw Error(msg::kNotSupportFile);
    }
    if (headers_.empty()) throw Error("no icon in this file");
}

Bytes FirstIcon::Page(int index) const {
    if (icon_) return icon_->Page(static_cast<uint16_t>(index));
    const FileRange range = pageRanges_.at(static_cast<size_t>(index));
    Bytes page;
    module_.Source().ReadEach(std::span(&range, 1),
                              [&](size_t, std::span<const uint8_t> bytes) { page.assign(bytes.begin(), bytes.end()); });
    return page;
}

void FirstIcon::Hold(std::unique_ptr<Icon> icon) {
    for (int i = 0; i < icon->PageCount(); ++i) headers_.push_back(icon->PageFormat(static_cast<uint16_t>(i)));
    icon_ = std::move(icon);
}

void FirstIcon::LoadIconFile(const std::string& file) {
    // As the icon importer reads it: whole, every image through AddImage.
    auto icon = std::make_unique<Icon>();
    ReadIcoStream(ReadWholeFile(file), *icon);
    Hold(std::move(icon));
}

void FirstIcon::LoadAnimatedCursor(const std::string& file) {
    // The first frame as it is, not the picture importer's rendering of it.
    const Bytes bytes = ReadWholeFile(file, kMaxAniFile);
    const std::span<const uint8_t> frame = FirstAniFrame(bytes);
    if (frame.empty()) throw Error("no icon frame in this animated cursor");
    auto icon = std::make_unique<Icon>();
    ReadIcoStream(frame, *icon);
    Hold(std::move(icon));
}

void FirstIcon::LoadLibrary(const std::string& file) {
    // A PE module range by range: its first icon group's page headers now,
    // one page later.
    try {
        module_.OpenModuleResources(file);
        FindPeIcon(module_, [&](std::span<const PagePlace> pages) {
            for (const PagePlace& page : pages) {
                headers_.push_back(page.header);
                pageRanges_.push_back(page.range);
            }
            return true;
        });
        if (!headers_.empty()) return;
    } catch (const std::exception&) {
        // Left to the library reader below, which says what is wrong.
    }
    // Everything else (NE modules, no icons, a tree damaged before the
    // first icon) as the library importer reads it: whole, with its message.
    module_.CloseModule();
    headers_.clear();
    pageRanges_.clear();
    IconList list;
    IconLibraryFile().LoadFromFile(file, list);
    if (list.Count() > 0) Hold(list.Extract(0));
}

void FirstIcon::LoadPicture(const std::string& file) {
    auto icon = std::make_unique<Icon>();
    pictures_.FirstIcon(file, *icon);
    Hold(std::move(icon));
}

}  // namespace tavrin
