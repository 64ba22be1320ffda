/*
 * Owns the importers, exporters and plug-in libraries, and routes file opening through them. Init
 * clears everything, then registers built-ins, image files, screen capture and plug-ins in that
 * order. Lookups scan in registration order, so an earlier item wins a shared extension. OpenFile
 * picks an importer by the file's extension, then its signature, then its folder kind. It either
 * decodes pictures one icon per image or lets the importer read icons, and the page-size variants
 * then reduce each icon to the requested sizes.
 */
#include "FormatRegistry.h"
#include "imaging/BitmapPages.h"
#include "imaging/IconPagesForSizes.h"
#include "platform/ErrorAdapter.h"

#include "model/IconList.h"
#include "platform/Bitmap.h"
#include "platform/FileSignature.h"
#include "platform/IconFolder.h"
#include "ModuleImporter.h"
#include "ImageFileFormats.h"
#include "LibraryFormat.h"
#include "IcoFormat.h"
#include "IcnsFormat.h"
#include "IconsetFormat.h"
#include "IconThemeFormat.h"
#include "ScreenCaptureImporter.h"
#include "SvgFormat.h"
#include "XcursorFormat.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace tavrin {

// --- Names and extensions -------------------------------------------------------

namespace {

// Ext (already upper case) names extension, with or without its dot.
bool ExtensionMatches(const std::string& ext, const std::string& extension) {
    if (extension.empty()) return false;  // an importer without extension reads no file
    const std::string upper = UpperCaseAscii(extension);
    // For example, the extension "ico" matches both ext "ICO" and ext ".ICO".
    return ext == upper || ext == "." + upper;
}

}  // namespace

// Steps go into their group's list; any group other than ImageFiles lands in the screen-capture
// list.
void FormatRegistry::AddRegistrationStep(RegistryGroup group, RegistrationStep step) {
    (group == RegistryGroup::ImageFiles ? imageFileSteps_ : screenCaptureSteps_).push_back(step);
}

// --- Registration -------------------------------------------------------------------

FormatRegistry::~FormatRegistry() { Clear(); }

void FormatRegistry::Clear() {
    // Importers and exporters first: plug-in items point to their library.
    importers_.clear();
    exporters_.clear();
    plugIns_.clear();
}

void FormatRegistry::Init(const std::string& plugInFolder, const std::string& configFile) {
    // The paths are stored before loading because LoadPlugins reads them. Clear removes the items
    // of an earlier Init, so a second Init does not register everything twice.
    PluginFolder = plugInFolder;
    ConfigFile = configFile;
    Clear();
    RegisterBuiltIns();
    RegisterImageFiles();
    RegisterScreenCapture();
    LoadPlugins();
}

void FormatRegistry::AddImporter(std::unique_ptr<Importer> importer) {
    // Each item gets the registry's user interface, which may be null.
    importer->SetUserInterface(userInterface_);
    importers_.push_back(std::move(importer));
}

void FormatRegistry::AddExporter(std::unique_ptr<Exporter> exporter) {
    exporter->SetUserInterface(userInterface_);
    exporters_.push_back(std::move(exporter));
}

void FormatRegistry::RegisterBuiltIns() {
    AddImporter(std::make_unique<IcoImporter>());
    AddExporter(std::make_unique<IcoExporter>());
    AddImporter(std::make_unique<ModuleImporter>());
    AddImporter(std::make_unique<LibraryImporter>());
    AddExporter(std::make_unique<LibraryExporter>());
    AddImporter(std::make_unique<IcnsImporter>());
    AddExporter(std::make_unique<IcnsExporter>());
    AddImporter(std::make_unique<IconsetImporter>());
    AddExporter(std::make_unique<IconsetExporter>());
    AddImporter(std::make_unique<IconThemeImporter>());
    AddExporter(std::make_unique<IconThemeExporter>());
    AddImporter(std::make_unique<XcursorImporter>());
    AddExporter(std::make_unique<XcursorExporter>());
}

void FormatRegistry::RegisterImageFiles() {
    tavrin::RegisterImageFiles(*this);
    AddImporter(std::make_unique<SvgImporter>());
    // Added steps run after the built-in image importers and SVG, so those win any extension they
    // share.
    for (RegistrationStep step : imageFileSteps_) step(*this);
}

void FormatRegistry::RegisterScreenCapture() {
    tavrin::RegisterScreenCapture(*this);
    // Added screen-capture steps run after the built-in capture registration and before any
    // plug-in.
    for (RegistrationStep step : screenCaptureSteps_) step(*this);
}

void FormatRegistry::LoadPlugins() {
    // No folder means no plug-ins: never the root, never the working folder.
    if (PluginFolder.empty()) return;
    std::string folder = PluginFolder;
    // A trailing slash lets each path be built as folder + name.
    if (folder.empty() || folder.back() != '/') folder += '/';

    // Only regular files (links followed), in name order so that the order
    // does not depend on the file system. A folder that cannot be listed
    // has no plug-ins.
    std::vector<std::string> names;
    std::error_code error;
    // The error_code overloads stop the listing quietly at the first error instead of throwing.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code unreadable;
        // An entry whose type cannot be read counts as not regular and is skipped.
        if (!entry->is_regular_file(unreadable)) continue;
        const std::string name = entry->path().filename().string();
        // The extension is compared in upper case, so both .ipl and .IPL are loaded.
        if (UpperCaseAscii(FileExtension(name)) == ".IPL") names.push_back(name);
    }
    std::sort(names.begin(), names.end());

    for (const std::string& name : names) {
        auto plugIn = std::make_unique<PluginLibrary>();
        std::string ignored;
        // Any failure while loading drops that library, and its message is discarded.
        if (!CaptureFailure(ignored, [&] { plugIn->LoadFromFile(folder + name); })) continue;  // skipped without a word
        plugIn->ConfigFile = ConfigFile;
        // The items keep a reference to the library. Its address stays the same after the move
        // into plugIns_, because only the unique_ptr moves.
        for (int i = 0; i < plugIn->ImportItemCount(); ++i) AddImporter(std::make_unique<PluginImporter>(*plugIn, i));
        for (int i = 0; i < plugIn->ExportItemCount(); ++i) AddExporter(std::make_unique<PluginExporter>(*plugIn, i));
        plugIns_.push_back(std::move(plugIn));
    }
}

// --- Lookups ----------------------------------------------------------------------------

Importer* FormatRegistry::FindImporter(const std::string& ext) const {
    // An empty ext matches no importer, so an empty result from ImportExtension finds nothing.
    if (ext.empty()) return nullptr;
    const std::string upper = UpperCaseAscii(ext);
    for (const auto& importer : importers_) {
        if (ExtensionMatches(upper, importer->GetExtension())) return importer.get();
        // An importer also answers to its further Extensions, and the first importer matching
        // either kind of extension wins.
        for (const std::string& further : importer->Extensions)
            if (ExtensionMatches(upper, further)) return importer.get();
    }
    return nullptr;
}

Exporter* FormatRegistry::FindExporter(const std::string& ext) const {
    if (ext.empty()) return nullptr;
    const std::string upper = UpperCaseAscii(ext);
    // Exporters are matched only on their main extension.
    for (const auto& exporter : exporters_)
        if (ExtensionMatches(upper, exporter->GetExtension())) return exporter.get();
    return nullptr;
}

// --- Opening files --------------------------------------------------------------------

std::string FormatRegistry::ImportExtension(const std::string& fileName) const {
    std::string ext = FileExtension(fileName);
    // FileExtension keeps the dot, which is removed here; "a.ico" gives ".ico", then "ico".
    if (!ext.empty()) ext.erase(0, 1);
    if (FindImporter(ext) != nullptr) return UpperCaseAscii(ext);
    // Only files no importer claims are looked into, so that files named
    // for their format cost no extra read.
    const std::string content = FileSignatureExtension(fileName);
    // A signature that no importer claims falls through to the folder check.
    if (FindImporter(content) != nullptr) return content;
    // A folder read as one source (an iconset, an icon theme) by its kind.
    const std::string folder = IconFolderExtension(fileName);
    // An empty result means no importer, since FindImporter refuses an empty ext.
    return FindImporter(folder) != nullptr ? folder : std::string();
}

Importer* FormatRegistry::ImporterFor(const std::string& fileName) const {
    return FindImporter(ImportExtension(fileName));
}

int FormatRegistry::OpenFile(IconList& list, const std::string& fileName) const {
    const Importer* importer = ImporterFor(fileName);
    if (importer == nullptr) throw Error(GetMessageText(msg::kNotSupportFile), fileName);
    const ImportCapabilities can = importer->Capabilities();
    // Picture importers go through ImportImageByImage instead of ReadIcons. An importer with
    // neither pictures nor iconLists adds nothing and returns 0.
    if (can.pictures) return ImportImageByImage(*importer, list, fileName);
    return can.iconLists ? importer->ReadIcons(fileName, list) : 0;
}

int FormatRegistry::ImportImageByImage(const Importer& importer, IconList& list, const std::string& fileName) {
    // Each image becomes one page at its own size cut to 128 a side: known
    // before decoding, so a built-in image importer may decode no more of
    // the picture than that needs (a plug-in reads it whole).
    const QSize largestPage(kLargestOwnSizePage, kLargestOwnSizePage);
    // The same largestPage goes to PageCount and to each ReadPage, so the importer sees one limit
    // throughout.
    const int images = importer.PageCount(fileName, largestPage);
    // With multiImage, names get "_1", "_2" and so on, numbered by image position.
    const bool numbered = importer.Capabilities().multiImage;
    for (int p = 0; p < images; ++p) {
        const Bitmap bitmap = importer.ReadPage(fileName, p, largestPage);
        auto icon = std::make_unique<Icon>();
        // A picture drawn from a vector keeps its transparency, on a 32-bit page.
        if (importer.Capabilities().scalable)
            NamingFile(fileName, [&] { AddPicturePages(*icon, {bitmap.Width()}, bitmap.Image()); });
        else
            NamingFile(fileName, [&] { AddFromBitmap(*icon, bitmap, false, 0, 0); });
        std::string name = IconNameFromFile(fileName);
        if (numbered) name += "_" + std::to_string(p + 1);
        icon->SetName(name);
        // Each icon is added to list at once, so a failure at a later image leaves the earlier
        // icons in list.
        list.Add(std::move(icon));
    }
    return images;
}

int FormatRegistry::OpenFiles(IconList& list, const std::vector<std::string>& files) const {
    return OpenFiles(list, files, {});
}

int FormatRegistry::OpenFile(IconList& list, const std::string& fileName, const std::vector<int>& pageSizes) const {
    if (pageSizes.empty()) return OpenFile(list, fileName);
    const Importer* importer = ImporterFor(fileName);
    if (importer == nullptr) throw Error(GetMessageText(msg::kNotSupportFile), fileName);
    if (importer->Capabilities().pictures) return ImportImagesAtSizes(*importer, list, fileName, pageSizes);
    // Read into list itself: a library names unnamed icons by their place
    // there. On a failure the icons read stay, as with ReadIcons.
    const int first = list.Count();
    const int count = OpenFile(list, fileName);
    // Only the icons this call appended, from first onward, are reduced to the sizes, each inside
    // NamingFile with the file name.
    for (int i = first; i < list.Count(); ++i) NamingFile(fileName, [&] { GivePagesOfSizes(list[i], pageSizes); });
    return count;
}

int FormatRegistry::ImportImagesAtSizes(const Importer& importer, IconList& list, const std::string& fileName,
                                        const std::vector<int>& pageSizes) {
    // pageSizes is not empty here, because OpenFile returned earlier for an empty list, so
    // max_element points at a real element.
    const int largest = *std::max_element(pageSizes.begin(), pageSizes.end());
    const QSize largestPage(largest, largest);
    const ImportCapabilities can = importer.Capabilities();
    const int images = importer.PageCount(fileName, largestPage);
    IconList read;
    for (int p = 0; p < images; ++p) {
        auto icon = std::make_unique<Icon>();
        NamingFile(fileName, [&] {
            if (can.scalable) {
                // A vector picture is rendered once per size. drawn is consumed in order, and at()
                // throws if the importer returns fewer bitmaps than sizes.
                const std::vector<Bitmap> drawn = importer.RenderImages(fileName, p, pageSizes);
                size_t next = 0;
                AddRenderedPages(*icon, pageSizes, [&](int) { return drawn.at(next++).Image(); });
            } else {
                // A raster picture is read once at the largest size, and AddPicturePages makes
                // every size from that one image.
                AddPicturePages(*icon, pageSizes, importer.ReadPage(fileName, p, largestPage).Image());
            }
        });
        std::string name = IconNameFromFile(fileName);
        if (can.multiImage) name += "_" + std::to_string(p + 1);
        icon->SetName(name);
        read.Add(std::move(icon));
    }
    // Icons collect in a separate list and reach list only after every image has succeeded, so a
    // failure adds nothing, unlike ImportImageByImage.
    list.TakeAll(read);
    return images;
}

int FormatRegistry::OpenFiles(IconList& list, const std::vector<std::string>& files,
                              const std::vector<int>& pageSizes) const {
    int total = 0;
    std::string ignored;
    // Each file's failure is caught and discarded. A file that fails after adding icons leaves
    // them in list without adding them to total.
    for (const std::string& file : files) CaptureFailure(ignored, [&] { total += OpenFile(list, file, pageSizes); });
    return total;
}

std::string FormatRegistry::OpenFilter(ImporterChoice choice, const Importer* only) const {
    std::string entries;
    std::string all;
    int n = 0;
    for (const auto& importer : importers_) {
        const std::string extension = importer->GetExtension();
        // Importers without an extension, which read files only by content, are left out of the
        // filter.
        if (extension.empty()) continue;
        if (only != nullptr && only != importer.get()) continue;
        const bool pictures = importer->Capabilities().pictures;
        if (choice == ImporterChoice::Pictures && !pictures) continue;
        if (choice == ImporterChoice::IconFiles && pictures) continue;
        std::string shown = "*." + extension;
        std::string pattern = "*." + extension;
        // shown joins patterns with commas for the label, and pattern joins them with semicolons
        // for matching. With the extension "png" and a further "apng", the entry ends
        // "(*.png,*.apng)|*.png;*.apng".
        for (const std::string& further : importer->Extensions) {
            shown += ",*." + further;
            pattern += ";*." + further;
        }
        if (!entries.empty()) entries += "|";
        entries += importer->GetDescription() + " (" + shown + ")|" + pattern;
        if (!all.empty()) all += ";";
        all += pattern;
        ++n;
    }
    // The combined "All support files" entry appears only with two or more entries; with one, it
    // would repeat that entry.
    std::string filter = n >= 2 ? "All support files|" + all + "|" + entries : entries;
    // When only is set, no "All files" entry is added. An empty filter gets no leading separator.
    if (only == nullptr) filter += (filter.empty() ? "" : "|") + std::string(kAllFilesFilter);
    return filter;
}

}  // namespace tavrin
