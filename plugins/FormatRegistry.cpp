#include "FormatRegistry.h"
#include "imaging/BitmapPages.h"
#include "platform/ErrorAdapter.h"

#include "model/IconList.h"
#include "platform/Bitmap.h"
#include "platform/DirectoryListing.h"
#include "platform/FileSignature.h"
#include "ModuleImporter.h"
#include "ImageFileFormats.h"
#include "LibraryFormat.h"
#include "IcoFormat.h"
#include "IcnsFormat.h"
#include "IconsetFormat.h"
#include "IconThemeFormat.h"
#include "ScreenCaptureImporter.h"

#include <algorithm>

namespace tavrin {

// --- Names and extensions -------------------------------------------------------

namespace {

// Ext (already upper case) names extension, with or without its dot.
bool ExtensionMatches(const std::string& ext, const std::string& extension) {
    if (extension.empty()) return false;  // an importer without extension reads no file
    const std::string upper = UpperCaseAscii(extension);
    return ext == upper || ext == "." + upper;
}

}  // namespace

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
    PluginFolder = plugInFolder;
    ConfigFile = configFile;
    Clear();
    RegisterBuiltIns();
    RegisterImageFiles();
    RegisterScreenCapture();
    LoadPlugins();
}

void FormatRegistry::AddImporter(std::unique_ptr<Importer> importer) {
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
    AddExporter(std::make_unique<IcnsExporter>());
    AddExporter(std::make_unique<IconsetExporter>());
    AddExporter(std::make_unique<IconThemeExporter>());
}

void FormatRegistry::RegisterImageFiles() {
    tavrin::RegisterImageFiles(*this);
    for (RegistrationStep step : imageFileSteps_) step(*this);
}

void FormatRegistry::RegisterScreenCapture() {
    tavrin::RegisterScreenCapture(*this);
    for (RegistrationStep step : screenCaptureSteps_) step(*this);
}

void FormatRegistry::LoadPlugins() {
    // No folder means no plug-ins: never the root, never the working folder.
    if (PluginFolder.empty()) return;
    std::string folder = PluginFolder;
    if (folder.empty() || folder.back() != '/') folder += '/';

    // Only regular files (links followed) with no flag beyond the six that
    // files and folders get, in name order so that the order does not
    // depend on the file system.
    constexpr uint32_t kClassicFlags = faReadOnly | faHidden | faSysFile | faVolumeID | faDirectory | faArchive;
    std::vector<DirectoryEntry> entries;
    std::vector<std::string> names;
    ListFolder(folder, entries);
    for (const DirectoryEntry& entry : entries) {
        if ((entry.Attr & ~kClassicFlags) != 0 || (entry.Attr & faDirectory) != 0) continue;
        if (UpperCaseAscii(ExtractFileExt(entry.Name)) == ".IPL") names.push_back(entry.Name);
    }
    std::sort(names.begin(), names.end());

    for (const std::string& name : names) {
        auto plugIn = std::make_unique<PluginLibrary>();
        if (!plugIn->LoadFromFile(folder + name)) continue;  // skipped without a word
        plugIn->ConfigFile = ConfigFile;
        for (int i = 0; i < plugIn->ImportItemCount(); ++i) AddImporter(std::make_unique<Importer>(plugIn.get(), i));
        for (int i = 0; i < plugIn->ExportItemCount(); ++i) AddExporter(std::make_unique<Exporter>(plugIn.get(), i));
        plugIns_.push_back(std::move(plugIn));
    }
}

// --- Lookups ----------------------------------------------------------------------------

Importer* FormatRegistry::FindImporter(const std::string& ext) const {
    if (ext.empty()) return nullptr;
    const std::string upper = UpperCaseAscii(ext);
    for (const auto& importer : importers_) {
        if (ExtensionMatches(upper, importer->GetExtension())) return importer.get();
        for (const std::string& further : importer->Extensions)
            if (ExtensionMatches(upper, further)) return importer.get();
    }
    return nullptr;
}

Exporter* FormatRegistry::FindExporter(const std::string& ext) const {
    if (ext.empty()) return nullptr;
    const std::string upper = UpperCaseAscii(ext);
    for (const auto& exporter : exporters_)
        if (ExtensionMatches(upper, exporter->GetExtension())) return exporter.get();
    return nullptr;
}

// --- Opening files --------------------------------------------------------------------

std::string FormatRegistry::ImportExtension(const std::string& fileName) const {
    std::string ext = ExtractFileExt(fileName);
    if (!ext.empty()) ext.erase(0, 1);
    if (FindImporter(ext) != nullptr) return UpperCaseAscii(ext);
    // Only files no importer claims are looked into, so that files named
    // for their format cost no extra read.
    const std::string content = FileSignatureExtension(fileName);
    return FindImporter(content) != nullptr ? content : std::string();
}

Importer* FormatRegistry::ImporterFor(const std::string& fileName) const {
    return FindImporter(ImportExtension(fileName));
}

bool FormatRegistry::OpenFile(IconList& list, const std::string& fileName, int& count) {
    count = 0;
    return CaptureFailure(LastError, [&] {
        Importer* importer = ImporterFor(fileName);
        if (importer == nullptr) {
            LastError = GetMessageText(msg::kNotSupportFile);
            return false;
        }
        if (importer->CanImportBitmap()) return ImportImageByImage(*importer, list, fileName, count);
        if (importer->CanImportIconList() && !importer->ImportIconList(list, fileName, count)) {
            LastError = importer->LastError;
            return false;
        }
        return true;
    });
}

bool FormatRegistry::ImportImageByImage(Importer& importer, IconList& list, const std::string& fileName,
                                 int& count) {
    // Each image becomes one page at its own size cut to 128 a side: known
    // before decoding, so a built-in image importer may decode no more of
    // the picture than that needs. Plug-ins get the plain call.
    auto* pictures = dynamic_cast<ImageFileImporter*>(&importer);
    const QSize largestPage(kLargestOwnSizePage, kLargestOwnSizePage);
    const auto importBitmap = [&](uint16_t& page, Bitmap* bitmap) {
        return pictures != nullptr ? pictures->ImportBitmapForPages(fileName, page, bitmap, largestPage)
                                   : importer.ImportBitmap(fileName, page, bitmap);
    };
    uint16_t images = 0;
    if (!importBitmap(images, nullptr)) {
        LastError = importer.LastError;
        return false;
    }
    for (uint32_t p = 0; p < images; ++p) {
        Bitmap bitmap;
        auto page = static_cast<uint16_t>(p);
        if (!importBitmap(page, &bitmap)) {
            LastError = importer.LastError;
            return false;
        }
        auto icon = std::make_unique<Icon>();
        if (!AddFromBitmap(*icon, bitmap, false, 0, 0)) {
            LastError = icon->LastError;
            return false;
        }
        std::string name = IconNameFromFile(fileName);
        if (importer.IsMultiImage()) name += "_" + std::to_string(p + 1);
        icon->SetName(name);
        list.Add(std::move(icon));
        ++count;
    }
    return true;
}

bool FormatRegistry::OpenFiles(IconList& list, const std::vector<std::string>& files, int& total) {
    return CaptureFailure(LastError, [&] {
        int sum = 0;
        for (const std::string& file : files) {
            int count = 0;
            if (OpenFile(list, file, count)) sum += count;
        }
        total = sum;
        return true;
    });
}

void FormatRegistry::GetOpenFilter(int kind, const Importer* only, std::string& filter) const {
    std::string entries;
    std::string all;
    int n = 0;
    for (const auto& importer : importers_) {
        const std::string extension = importer->GetExtension();
        if (extension.empty()) continue;
        if (only != nullptr && only != importer.get()) continue;
        if (kind == 1 && !importer->CanImportBitmap()) continue;
        if (kind == 2 && importer->CanImportBitmap()) continue;
        std::string shown = "*." + extension;
        std::string pattern = "*." + extension;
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
    filter = n >= 2 ? "All support files|" + all + "|" + entries : entries;
    if (only == nullptr) filter += (filter.empty() ? "" : "|") + std::string(kAllFilesFilter);
}

}  // namespace tavrin
