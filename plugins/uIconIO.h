#pragma once
// TIconIO: the registry of every importer and exporter. It picks importers
// and exporters by file extension (the first registered wins, so built-ins
// beat plug-in items), fills icon lists from files and builds the filters
// of open dialogs.

#include "platform/Text.h"  // UpperCaseAscii
#include "uPlugIn.h"

#include <memory>
#include <string>
#include <vector>

class TKxIconList;
class TIconIO;

// The groups of the registration order that other units fill: image files
// and screen capture. Their registration steps are added before Init, which
// runs them at their fixed positions (after the built-ins, before plug-ins).
enum class TRegistryGroup { ImageFiles, ScreenCapture };
using TRegistrationStep = void (*)(TIconIO& registry);

class TIconIO {
public:
    TIconIO() = default;
    ~TIconIO();
    TIconIO(const TIconIO&) = delete;
    TIconIO& operator=(const TIconIO&) = delete;

    std::string PlugInFolder;
    std::string ConfigFile;
    std::string LastError;

    // Destroys every importer, every exporter, then every plug-in library.
    void Clear();
    // Registers the built-ins, the image-file and screen-capture groups and
    // the plug-in libraries of plugInFolder (none when it is empty), in that order.
    void Init(const std::string& plugInFolder, const std::string& configFile);

    int ImporterCount() const { return static_cast<int>(importers_.size()); }
    TIconImport* GetImporter(int i) const { return importers_.at(static_cast<size_t>(i)).get(); }
    int ExporterCount() const { return static_cast<int>(exporters_.size()); }
    TIconExport* GetExporter(int i) const { return exporters_.at(static_cast<size_t>(i)).get(); }
    int PlugInCount() const { return static_cast<int>(plugIns_.size()); }
    TIconPlugIn* GetPlugIn(int i) const { return plugIns_.at(static_cast<size_t>(i)).get(); }

    // Ext with or without its dot, in any letter case; null when none fits.
    TIconImport* FindImporter(const std::string& ext) const;
    TIconExport* FindExporter(const std::string& ext) const;

    // Appends the icons of one file to list; count gets their number.
    bool OpenFile(TKxIconList& list, const std::string& fileName, int& count);
    // The same for several files; a file that fails is skipped.
    bool OpenFiles(TKxIconList& list, const std::vector<std::string>& files, int& total);

    // Kind 0: every importer; 1: image-by-image importers; 2: the others.
    // Only, when not null, limits the filter to that importer.
    void GetOpenFilter(int kind, const TIconImport* only, std::string& filter) const;

    void AddRegistrationStep(TRegistryGroup group, TRegistrationStep step);
    // For registration steps.
    void AddImporter(std::unique_ptr<TIconImport> importer);
    void AddExporter(std::unique_ptr<TIconExport> exporter);

    void RegisterBuiltIns();
    void RegisterImageFiles();
    void RegisterScreenCapture();
    void LoadPlugIns();

private:
    bool ImportImageByImage(TIconImport& importer, TKxIconList& list, const std::string& fileName, int& count);

    std::vector<TRegistrationStep> imageFileSteps_;
    std::vector<TRegistrationStep> screenCaptureSteps_;
    std::vector<std::unique_ptr<TIconPlugIn>> plugIns_;
    std::vector<std::unique_ptr<TIconImport>> importers_;
    std::vector<std::unique_ptr<TIconExport>> exporters_;
};

// The extension of a file name, from its last dot on ("" when it has none).
std::string ExtractFileExt(const std::string& fileName);
