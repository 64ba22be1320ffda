#pragma once
// FormatRegistry: the registry of every importer and exporter. It picks importers
// and exporters by file extension (the first registered wins, so built-ins
// beat plug-in items), fills icon lists from files and builds the filters
// of open dialogs. A file whose extension no importer claims is read by the
// importer of the format its first bytes name (see FileSignature).

#include "platform/AsciiText.h"  // UpperCaseAscii
#include "platform/FilePath.h"   // FileExtension
#include "Exporter.h"
#include "Importer.h"
#include "PluginLibrary.h"
#include "PluginText.h"
#include "PluginUserInterface.h"

#include <memory>
#include <string>
#include <vector>

namespace tavrin {

class IconList;
// Which importers an open dialog lists: every one, those that read
// pictures image by image, or the others (icon files, libraries, modules).
enum class ImporterChoice { All, Pictures, IconFiles };

class FormatRegistry;

// The last entry of open filters: any file, for files read by their content.
inline constexpr const char* kAllFilesFilter = "All files (*)|*";

// The groups of the registration order that other units fill: image files
// and screen capture. Their registration steps are added before Init, which
// runs them at their fixed positions (after the built-ins, before plug-ins).
enum class RegistryGroup { ImageFiles, ScreenCapture };
using RegistrationStep = void (*)(FormatRegistry& registry);

class FormatRegistry {
public:
    // userInterface: the windows importers and exporters may show (about
    // boxes, the capture dialog, options dialogs); none in a program
    // without windows. Not owned; it must outlive the registry.
    explicit FormatRegistry(PluginUserInterface* userInterface = nullptr) : userInterface_(userInterface) {}
    ~FormatRegistry();
    FormatRegistry(const FormatRegistry&) = delete;
    FormatRegistry& operator=(const FormatRegistry&) = delete;

    std::string PluginFolder;
    std::string ConfigFile;

    // Destroys every importer, every exporter, then every plug-in library.
    void Clear();
    // Registers the built-ins, the image-file and screen-capture groups and
    // the plug-in libraries of plugInFolder (none when it is empty), in that order.
    void Init(const std::string& plugInFolder, const std::string& configFile);

    int ImporterCount() const { return static_cast<int>(importers_.size()); }
    Importer* GetImporter(int i) const { return importers_.at(static_cast<size_t>(i)).get(); }
    int ExporterCount() const { return static_cast<int>(exporters_.size()); }
    Exporter* GetExporter(int i) const { return exporters_.at(static_cast<size_t>(i)).get(); }
    int PluginCount() const { return static_cast<int>(plugIns_.size()); }
    PluginLibrary* GetPlugin(int i) const { return plugIns_.at(static_cast<size_t>(i)).get(); }

    // Ext with or without its dot, in any letter case; null when none fits.
    Importer* FindImporter(const std::string& ext) const;
    Exporter* FindExporter(const std::string& ext) const;

    // The extension (upper case, no dot) that picks the importer of
    // fileName: its own when an importer claims it, else the one its
    // content names; "" when neither. A claimed extension always wins, so a
    // mislabelled file fails as that format.
    std::string ImportExtension(const std::string& fileName) const;
    // The importer of that extension; null when none.
    Importer* ImporterFor(const std::string& fileName) const;

    // Appends the icons of one file to list and returns their number, read
    // by the importer ImporterFor names; throws Error ("Not support this
    // file." when none does).
    int OpenFile(IconList& list, const std::string& fileName) const;
    // The same, each icon given exactly one page of each of pageSizes
    // (IconPagesForSizes): a vector picture drawn at each size, any other
    // picture read whole and resampled, the icons of icon files keeping
    // their pages of those sizes. Empty pageSizes: as OpenFile.
    int OpenFile(IconList& list, const std::string& fileName, const std::vector<int>& pageSizes) const;
    // The same for several files; a file that fails is skipped.
    int OpenFiles(IconList& list, const std::vector<std::string>& files) const;
    int OpenFiles(IconList& list, const std::vector<std::string>& files, const std::vector<int>& pageSizes) const;

    // The open dialog's filter of the importers of choice. Only, when not
    // null, limits the filter to that importer; without it the filter ends
    // with "All files (*)", as files without extension are read by their
    // content.
    std::string OpenFilter(ImporterChoice choice, const Importer* only) const;

    void AddRegistrationStep(RegistryGroup group, RegistrationStep step);
    // For registration steps.
    void AddImporter(std::unique_ptr<Importer> importer);
    void AddExporter(std::unique_ptr<Exporter> exporter);

    void RegisterBuiltIns();
    void RegisterImageFiles();
    void RegisterScreenCapture();
    void LoadPlugins();

private:
    static int ImportImageByImage(const Importer& importer, IconList& list, const std::string& fileName);
    static int ImportImagesAtSizes(const Importer& importer, IconList& list, const std::string& fileName,
                                   const std::vector<int>& pageSizes);

    std::vector<RegistrationStep> imageFileSteps_;
    std::vector<RegistrationStep> screenCaptureSteps_;
    std::vector<std::unique_ptr<PluginLibrary>> plugIns_;
    std::vector<std::unique_ptr<Importer>> importers_;
    std::vector<std::unique_ptr<Exporter>> exporters_;
    PluginUserInterface* userInterface_ = nullptr;
};

}  // namespace tavrin
