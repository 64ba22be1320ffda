#include "IconSearch.h"

#include "ImportQueue.h"

#include "model/IconList.h"
#include "platform/ErrorAdapter.h"
#include "platform/IconFolder.h"
#include "plugins/FormatRegistry.h"

#include <algorithm>
#include <thread>

namespace tavrin {

namespace {

// Files read ahead of the one whose icons join the list next: enough to
// keep the workers busy, few enough that a cancel ends promptly.
constexpr int kFilesAhead = 64;

}  // namespace

IconSearch::IconSearch(FormatRegistry& registry, IconList& list) : Registry(registry), List(list) {}

// The walking thread keeps one core busy listing folders; the others read.
// On two cores, a second worker beside the walk only made each slower.
int IconSearch::DefaultWorkers() { return static_cast<int>(std::max(2u, std::thread::hardware_concurrency()) - 1); }

void IconSearch::WalkFolder(const std::string& dir) {
    importers_ = std::make_unique<SearchImporters>(Registry);
    queue_ = std::make_unique<ImportQueue>(Workers, kFilesAhead);
    walk_.IncludeSub = IncludeSub;
    walk_.OnFolder = [this](const std::string&) {
        Busy = true;
        ++FolderCount;
    };
    walk_.BeforeEntry = [this] { return BeforeEntry(); };
    walk_.TakeWhole = [this](const std::string& folder) { return TakeWhole(folder); };
    walk_.OnFile = [this](const std::string& path) { SearchFile(path); };
    // A folder chosen that is itself an iconset or theme is that one
    // source, as tavrin-cli reads it: its pictures alone would give nothing.
    if (TakeWhole(dir))
        SearchFile(dir);
    else
        walk_.Walk(dir);
    queue_->Collect(0, TakeIcons());
    queue_.reset();
    importers_.reset();
    wholeFolders_.clear();
}

bool IconSearch::TakeWhole(const std::string& folder) {
    const std::string kind = IconFolderExtension(folder);
    const Importer* importer = kind.empty() ? nullptr : Registry.FindImporter(kind);
    if (importer == nullptr) return false;  // no importer for it: searched as any folder
    wholeFolders_[folder] = importer;
    return true;
}

bool IconSearch::BeforeEntry() {
    if (CancelRequested) return false;
    queue_->Collect(kFilesAhead, TakeIcons());  // what the workers have read so far
    if (OnIdle) OnIdle();
    return !CancelRequested;
}

void IconSearch::SearchFile(const std::string& path) {
    if (OnFile) OnFile(path);
    ++FileCount;
    const auto whole = wholeFolders_.find(path);
    const Importer* importer = whole != wholeFolders_.end() ? whole->second : importers_->For(path);
    if (importer == nullptr) return;
    queue_->Add(path, *importer, TakeIcons());
}

ImportQueue::Take IconSearch::TakeIcons() {
    return [this](ImportQueue::Result& read) {
        // What a failing import appended stays, as it would in List itself.
        List.AppendAll(read.icons);
        if (!read.imported) return;  // a file that fails is skipped like any other
        IconCount += read.count;
        if (OnFound) OnFound();
    };
}

void IconSearch::ImportList(const std::vector<std::string>& files) {
    for (const std::string& name : files) {
        ++FileCount;
        if (OnFile) OnFile(name);
        int found = 0;
        std::string ignored;  // a file that fails is skipped
        if (!CaptureFailure(ignored, [&] { found = Registry.OpenFile(List, name, PageSizes); })) continue;
        IconCount += found;
        if (OnFound) OnFound();
    }
}

}  // namespace tavrin
