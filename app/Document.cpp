/*
 * Holds one open icon library: an IconList of icons, an IconGridModel view over it, a
 * FormatRegistry for imports and exports, and a DocumentHost for every dialog and message.
 * Commands change the icons through the list or the view and then call host_.ShowChanges. Most
 * commands run inside Run, which passes a failure's text to host_.ShowMessage. A file read by a
 * library importer keeps its pages in the file; storedCursor_ walks its icons so that
 * ReadStoredPages can read them in portions, and exports read the pages they need first. Only .ICL
 * files keep their name, so any other file opens untitled.
 */
#include "Document.h"

#include "ClipboardIcon.h"
#include "PutIntoProgram.h"
#include "SaveIconAs.h"
#include "Settings.h"
#include "imaging/IconPagesForSizes.h"
#include "imaging/PageSizeSet.h"

#include "formats/IconLibraryFile.h"
#include "imaging/BitmapPages.h"
#include "model/IconList.h"
#include "model/ImageFormat.h"
#include "model/LibraryStatistics.h"
#include "platform/AsciiText.h"
#include "platform/Bitmap.h"
#include "platform/ErrorAdapter.h"
#include "platform/FilePath.h"
#include "platform/Messages.h"
#include "plugins/FormatRegistry.h"
#include "plugins/IcoFormat.h"
#include "plugins/ScreenCaptureImporter.h"
#include "view/IconGridModel.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <span>

namespace tavrin {

namespace {

// Passing through QFile's name encoding gives the absolute path in the form fileName_ holds. Open
// and PutIntoProgram compare against fileName_ to detect the open library.
std::string AbsolutePath(const std::string& name) {
    return QFile::encodeName(QFileInfo(QFile::decodeName(name.c_str())).absoluteFilePath()).toStdString();
}

struct ExportChoice {
    const char* filter;
    const char* ext;
    // The exporter fills a folder of its own (an iconset, a theme), so even
    // one icon goes to a chosen folder rather than a chosen file name.
    bool intoFolder = false;
};

// Each filter is a caption and a pattern joined by '|'. Folder exporters get no filter, since no
// file name is chosen for them. Ico, and any value not listed, falls through to the .ico choice.
ExportChoice ExportChoiceOf(ExportType type) {
    switch (type) {
        case ExportType::Bmp:
            return {"Bitmap (*.BMP)|*.bmp", "bmp"};
        case ExportType::Jpg:
            return {"JPEG (*.JPG)|*.jpg", "jpg"};
        case ExportType::Png:
            return {"Portable Network Graphics (*.PNG)|*.png", "png"};
        case ExportType::Icns:
            return {"Apple Icon (*.ICNS)|*.icns", "icns"};
        case ExportType::Iconset:
            return {"", "iconset", true};
        case ExportType::Theme:
            return {"", "theme", true};
        case ExportType::Ico:
            break;
    }
    return {"Icon (*.ICO)|*.ico", "ico"};
}

}  // namespace

Document::Document(FormatRegistry& registry, DocumentHost& host)
    : registry_(registry), host_(host), icons_(std::make_unique<IconList>()), view_(std::make_unique<IconGridModel>()) {
    // The view reads its items from icons_. ReloadOpenLibrary points it at the list again after
    // clearing the list.
    view_->SetSource(icons_.get());
}

Document::~Document() = default;

// ---- Settings ----

void Document::LoadSettings(Settings& config) {
    RecentFiles.Load(config);
    view_->SetViewMode(StartViewMode(config.GetInteger("IconView", "ViewMode")), 0, 0, 0);
    view_->SetBackColor(QColor::fromRgb(ColorFromConfig(config.GetInteger("IconView", "BackColor"))));
    EditorPath = config.GetString("IconShell", "AppName");
    PicturePages = config.GetString("IconShell", "PicturePages");
    // Only the low byte of the stored integer picks the double-click action.
    DoubleClick = static_cast<DoubleClickAction>(config.GetInteger("IconShell", "DbClickAction") & 0xFF);
}

void Document::SaveSettings(Settings& config) const {
    RecentFiles.Save(config);
    config.SetInteger("IconView", "ViewMode", static_cast<int>(view_->ViewMode()));
    // The colour is stored without its alpha byte: the mask keeps red, green and blue.
    config.SetInteger("IconView", "BackColor", ColorToConfig(view_->BackColor().rgb() & 0xFFFFFF));
    config.SetString("IconShell", "AppName", EditorPath);
    config.SetString("IconShell", "PicturePages", PicturePages);
}

std::vector<int> Document::PicturePageSizes() const {
    // A value that is no set (written by hand) leaves today's one page.
    const std::optional<PageSizeSet> set = ParsePageSizes(PicturePages);
    // An empty list means pictures get no pages beyond their own.
    return set ? set->sizes : std::vector<int>{};
}

// ---- State ----

bool Document::Modified() const { return IsLibraryModified(icons_->Modified(), view_->Count(), fileName_); }

CommandFacts Document::Facts() const {
    CommandFacts facts;
    facts.selectedCount = view_->SelectedCount();
    facts.itemCount = view_->Count();
    facts.deletedCount = view_->DeletedCount();
    facts.iconCount = icons_->Count();
    facts.viewMode = view_->ViewMode();
    facts.libraryModified = Modified();
    facts.editorPath = EditorPath;
    facts.fileName = fileName_;
    facts.recentFiles = RecentFiles.Items();
    return facts;
}

// ---- File commands ----

void Document::EmptyDocument() {
    storedCursor_ = -1;  // the icons whose pages were left to read go
    // Removing goes through the view's own delete, and ClearDeleted then drops the items so that
    // Undelete cannot bring back the old document.
    view_->SelectAll();
    view_->DeleteSelected();
    view_->ClearDeleted();
}

void Document::AppendNewItems(int count) {
    // The new icons are the last count in the list. For example, with 10 icons after adding 3,
    // view items 7 to 9 are appended.
    if (count > 0) view_->AppendItems(icons_->Count() - count, icons_->Count() - 1);
}

void Document::New() {
    // A declined or failed save keeps the current document as it is.
    if (!MayClose()) return;
    fileName_.clear();
    EmptyDocument();
    icons_->SetModified(false);
    host_.ShowChanges(true, true);
}

// An unmodified document closes at once. Otherwise Save(true) asks, and the answer No also allows
// closing.
bool Document::MayClose() { return !Modified() || Save(true); }

bool Document::Open(std::string name) {
    return Run([&] {
        if (!Trim(name).empty()) name = AbsolutePath(name);
        // Reopening the file already open, compared ignoring ASCII case, succeeds without
        // reloading.
        if (!Trim(name).empty() && EqualsIgnoringAsciiCase(name, fileName_)) return true;
        if (!MayClose()) return false;
        if (Trim(name).empty()) {
            const std::vector<std::string> chosen = host_.ChooseOpenFiles(OpenFilter(), false, fileName_);
            // A cancelled open dialog returns false and leaves the document as it is.
            if (chosen.empty()) return false;
            name = chosen.front();
        }
        LoadFile(name);
        return true;
    });
}

// The icons of a file the library importer reads (the same icons, named
// the same way), with their pages left in the file, and how many; raises
// saying the file failed and why when it cannot. Every other file goes
// through the registry.
int Document::LoadLibraryLazily(const std::string& name, IconList& into) {
    try {
        return IconLibraryFile().LoadFromFileLazily(name, into);
    } catch (const Error& e) {
        // The rethrown error names the file and keeps the reason.
        throw Error(msg::FailedFile(name, e.what()), name);
    }
}

void Document::LoadFile(const std::string& name) {
    // Read into a list of its own: a file that cannot be read leaves the
    // open library as it was.
    IconList loaded;
    int count = 0;
    const Importer* importer = registry_.ImporterFor(name);
    const bool library = importer != nullptr && importer->Capabilities().libraries;
    std::string error;
    // Library files are read lazily. Every other file is read in full by the registry, and its
    // error text is wrapped the same way.
    if (library)
        count = LoadLibraryLazily(name, loaded);
    else if (!CaptureFailure(error, [&] { count = registry_.OpenFile(loaded, name); }))
        throw Error(msg::FailedFile(name, error));
    // The open icons are dropped only once the new file has been read.
    EmptyDocument();
    icons_->AppendAll(loaded);
    // A cursor of 0 lets ReadStoredPages fetch the pages left in the library file. The value -1
    // means there is nothing left to read.
    storedCursor_ = library ? 0 : -1;
    // Other formats stay untitled, so Save asks for a name rather than writing an icon library
    // over the imported file.
    if (UpperCaseAscii(FileExtension(name)) == ".ICL") {
        fileName_ = name;
        RecentFiles.Add(fileName_);
    } else {
        fileName_.clear();
    }
    AppendNewItems(count);
    icons_->SetModified(false);
    host_.ShowChanges(true, true);
}

void Document::ReloadOpenLibrary() {
    try {
        LoadFile(fileName_);
    } catch (...) {
        // The icons in hand no longer match their file: leave an untitled,
        // empty document, so that a save cannot write them over it.
        icons_->Clear();
        view_->SetSource(icons_.get());
        icons_->SetModified(false);
        fileName_.clear();
        storedCursor_ = -1;
        host_.ShowChanges(true, true);
        // The error is rethrown so that the caller's Run reports it.
        throw;
    }
}

bool Document::ReadStoredPages(uint64_t maxBytes) {
    if (storedCursor_ < 0) return false;
    const bool read = Run([&] {
        uint64_t bytes = 0;
        // Each call reads until the byte total reaches maxBytes, skipping icons with no stored
        // pages. For example, with icons of 200,000 bytes and maxBytes 1,000,000, five icons are
        // read per call.
        for (; storedCursor_ < icons_->Count() && bytes < maxBytes; ++storedCursor_) {
            const Icon& icon = (*icons_)[storedCursor_];
            if (icon.StoredPageCount() == 0) continue;
            icon.ReadStoredPages();
            bytes += static_cast<uint64_t>(IconByteSize(icon));
        }
    });
    // A failure or the end of the list stops further reading. True means more icons are still
    // waiting.
    if (!read || storedCursor_ >= icons_->Count()) storedCursor_ = -1;
    return storedCursor_ >= 0;
}

bool Document::OpenRecent(int index) {
    if (index >= RecentFiles.Count()) return false;
    if (Open(RecentFiles.Items()[static_cast<size_t>(index)])) return true;
    // Any false from Open drops the entry, including a declined save prompt.
    RecentFiles.Delete(index);
    return false;
}

bool Document::Save(bool prompt) {
    return Run([&] {
        if (prompt) {
            const DocumentHost::Answer answer = host_.AskYesNoCancel(SaveChangesQuestion(fileName_));
            // No counts as success without saving, and any answer other than Yes or No cancels.
            if (answer == DocumentHost::Answer::No) return true;
            if (answer != DocumentHost::Answer::Yes) return false;
        }
        std::string target = fileName_;
        if (Trim(target).empty()) {
            target = host_.ChooseSaveFile("Icon Library (*.ICL)|*.icl", "icl", SuggestedLibraryName(), {});
            // An untitled library asks for an .icl name, and cancelling that dialog is a failed
            // save.
            if (target.empty()) return false;
        }
        IconLibraryFile().SaveToFile(target, *icons_);
        icons_->SetModified(false);
        // After a save, deleted items can no longer be brought back.
        view_->ClearDeleted();
        fileName_ = target;
        RecentFiles.Add(fileName_);
        return true;
    });
}

void Document::SaveIfModified() {
    if (Modified()) Save(false);
}

void Document::SaveAs() {
    const std::string old = fileName_;
    // A blank name makes Save ask for a new one. A cancelled or failed save puts the old name
    // back.
    fileName_.clear();
    if (!Save(false)) fileName_ = old;
}

std::string Document::OpenFilter() const { return BuildOpenFilter(OpenFilterItems(registry_)); }

// ---- Imports ----

void Document::ImportFiles(const std::vector<std::string>& files) {
    if (files.empty()) return;
    int added = 0;
    Run([&] {
        if (files.size() >= 2) {
            // Several files go through the search dialog, which shows the
            // progress and skips the files that fail.
            const int before = icons_->Count();
            // The added count is read from the list's growth, because the dialog may skip failed
            // files.
            host_.ImportFileList(registry_, *icons_, files, PicturePageSizes());
            added = icons_->Count() - before;
        } else {
            added = registry_.OpenFiles(*icons_, files, PicturePageSizes());
        }
    });
    if (added > 0) {
        AppendNewItems(added);
        host_.ShowChanges(true, false);
    }
}

void Document::ImportChosenFiles(ImportKind kind) {
    const ImporterChoice choice = kind == ImportKind::Images ? ImporterChoice::Pictures : ImporterChoice::IconFiles;
    ImportFiles(host_.ChooseOpenFiles(registry_.OpenFilter(choice, nullptr), true, {}));
}

void Document::SearchFolder() {
    std::string folder;
    bool includeSub = false;
    if (!host_.ChooseSearchFolder(folder, includeSub)) return;
    const int before = icons_->Count();
    // Only icons beyond the earlier count are new, so just those become view items.
    host_.SearchFolder(registry_, *icons_, folder, includeSub);
    if (icons_->Count() != before) {
        view_->AppendItems(before, icons_->Count() - 1);
        host_.ShowChanges(true, false);
    }
}

template <class Command>
bool Document::Run(Command&& command) {
    // Failures are shown through the host, with msg::kOutOfMemory as the out-of-memory text.
    return CaptureFailureWith(
        msg::kOutOfMemory, [this](std::string_view text) { host_.ShowMessage(std::string(text)); }, command);
}

void Document::AppendIcon(std::unique_ptr<Icon> icon) {
    icons_->Add(std::move(icon));
    AppendNewItems(1);
    host_.ShowChanges(true, false);
}

void Document::CaptureScreen() {
    const Importer* capture = nullptr;
    // The first importer able to capture the screen is used. Without one, the command does
    // nothing.
    for (int i = 0; i < registry_.ImporterCount() && !capture; ++i)
        if (registry_.GetImporter(i)->Capabilities().screen) capture = registry_.GetImporter(i);
    if (!capture) return;
    Run([&] {
        Bitmap bitmap;
        try {
            bitmap = capture->ReadPage("", 0, QSize());
        } catch (const CaptureCanceled&) {
            return;  // the person changed their mind: nothing to say
        }
        // As for an image file: the picture's own size, each side cut to 128.
        auto icon = std::make_unique<Icon>();
        AddFromBitmap(*icon, bitmap, false, 0, 0);
        AppendIcon(std::move(icon));
    });
}

void Document::PasteImage() {
    Run([&] {
        auto icon = std::make_unique<Icon>();
        IconFromClipboard(*icon);
        // When picture page sizes are configured, the pasted icon also gets pages of those sizes.
        if (const std::vector<int> sizes = PicturePageSizes(); !sizes.empty()) GivePagesOfSizes(*icon, sizes);
        AppendIcon(std::move(icon));
    });
}

// ---- Icon commands ----

Icon* Document::FirstSelectedIcon() const {
    // Returns the first selected icon in view order, or null when nothing is selected.
    for (int i = 0; i < view_->Count(); ++i)
        if (view_->Selected(i)) return &view_->Icons(i);
    return nullptr;
}

std::string Document::SelectionInfo() const {
    const int selected = view_->SelectedCount();
    if (selected >= 2) return msg::IconsSelected(selected);
    const Icon* icon = selected == 1 ? FirstSelectedIcon() : nullptr;
    return icon ? SelectionInfoText(icon->Name(), icon->PageCount(), IconByteSize(*icon)) : std::string();
}

void Document::DeleteSelected() {
    if (host_.AskYesNoCancel(msg::DeleteQuestion(view_->SelectedCount())) != DocumentHost::Answer::Yes) return;
    view_->DeleteSelected();
    host_.ShowChanges(true, false);
}

void Document::Undelete() {
    view_->Undelete();
    host_.ShowChanges(true, false);
}

void Document::EditWithEditor() {
    Icon* icon = FirstSelectedIcon();
    if (!icon) return;
    Run([&] {
        const std::string name = icon->Name();
        // A blank icon name falls back to the library's name (or "Untitled").
        const std::string prefix =
            QFileInfo(QString::fromStdString(ShownLibraryName(fileName_))).completeBaseName().toStdString();
        const std::string path =
            MakeExportFileName(*icon, QFile::encodeName(QDir::tempPath()).toStdString(), prefix, "ico", 0, -1);
        // The icon goes to an ICO file in the temporary folder for the editor. Once RunEditor
        // returns true, the file is read back.
        icon->SaveToIcoFile(path);
        if (!host_.RunEditor(EditorPath, path)) throw Error(msg::kCreateProcessFailed);
        IconList edited;
        int count = 0;
        std::string error;
        if (!CaptureFailure(error, [&] { count = registry_.OpenFile(edited, path); })) throw Error(error);
        // Only the first icon read back replaces the selected one, and the old name is restored
        // over whatever the file gave it.
        if (count > 0 && edited.Count() > 0) {
            icon->Assign(edited[0]);
            icon->SetName(name);
            host_.ShowChanges(true, false);
        }
    });
}

void Document::ExportSelected(ExportType type) {
    // The grid gives as many as one export takes.
    std::vector<uint16_t> selected(kMaxExportIcons);
    // The view fills at most kMaxExportIcons indexes and returns how many it filled.
    const int n = view_->GetSelectedIndexes(std::span(selected));
    if (n == 0) return;
    const ExportChoice choice = ExportChoiceOf(type);
    // A single icon for a file exporter gets a save dialog for one file. Anything else goes to a
    // chosen folder.
    if (n == 1 && !choice.intoFolder) {
        ExportOne(choice.ext, choice.filter, selected[0]);
        return;
    }
    Exporter* exporter = registry_.FindExporter(choice.ext);
    if (!exporter) return;
    std::function<void()> options;
    // The export dialog offers an options button only when the exporter has options.
    if (exporter->HasOptions()) options = [exporter] { exporter->OptionsForm(); };
    const std::string folder = host_.ChooseExportFolder(options);
    if (folder.empty()) return;
    Run([&] {
        // Pages still in the library file are read first: one it no longer
        // gives stops the export before anything is written.
        for (int k = 0; k < n; ++k) (*icons_)[selected[static_cast<size_t>(k)]].ReadStoredPages();
        // The folder gets a trailing '/', and the library's name is passed as the base name.
        ExportRequest request{.icons = *icons_, .folder = folder + "/", .baseName = fileName_};
        request.positions.assign(selected.begin(), selected.begin() + n);
        std::string error;
        if (!CaptureFailure(error, [&] { exporter->Export(request); })) throw Error(error);
    });
}

void Document::ExportOne(const std::string& ext, const std::string& filter, int index) {
    Exporter* exporter = registry_.FindExporter(ext);
    if (!exporter) return;
    std::function<void()> options;
    if (exporter->HasOptions()) options = [exporter] { exporter->OptionsForm(); };
    const std::string target = host_.ChooseSaveFile(filter, ext, SuggestedIconFileName(index, ext), options);
    if (target.empty()) return;
    Run([&] {
        (*icons_)[index].ReadStoredPages();
        SaveIconAs(*exporter, (*icons_)[index], target, fileName_);
    });
}

// The icon's name, or the library's where it has none, as the save dialog
// offers it.
std::string Document::SuggestedIconFileName(int index, const std::string& ext) const {
    std::string name = Trim((*icons_)[index].Name());
    // A blank icon name in an untitled library gives the untitled name plus the extension.
    if (name.empty()) name = Trim(fileName_).empty() ? std::string(msg::kUntitled) : FileNameWithoutExt(fileName_);
    return name + "." + ext;
}

std::string Document::SuggestedLibraryName() const {
    return Trim(fileName_).empty() ? std::string(msg::kUntitled) + ".icl" : fileName_;
}

void Document::EliminateDuplicates() {
    Run([&] {
        const int removed = icons_->EliminateDuplicates();
        if (removed > 0) {
            // Removing icons changes the positions the view's items refer to, so the view is
            // rebuilt unsorted.
            view_->Resort(SortMode::None);
            host_.ShowChanges(true, true);
        }
        // The count is reported even when nothing was removed.
        host_.ShowMessage(msg::DuplicatesDeleted(removed));
    });
}

void Document::CopyImage() {
    if (Icon* icon = FirstSelectedIcon()) Run([&] { CopyIconToClipboard(*icon); });
}

void Document::PutIntoProgram() {
    const Icon* icon = FirstSelectedIcon();
    if (!icon || view_->SelectedCount() != 1) return;
    Run([&] {
        const std::string program = ChooseProgram(host_);
        if (program.empty()) return;
        // The open library is a program too. Its unsaved changes would be
        // lost under the reloaded file, and a later save would undo the put.
        const bool openLibrary = !Trim(fileName_).empty() && EqualsIgnoringAsciiCase(AbsolutePath(program), fileName_);
        if (openLibrary && Modified()) throw Error(msg::kSaveLibraryBeforePut);
        // The library is reloaded only when the put into it succeeded.
        if (tavrin::PutIntoProgram(host_, program, *icon) && openLibrary) ReloadOpenLibrary();
    });
}

// ---- View ----

std::vector<FormatChoice> Document::FormatChoices(int& chosen) {
    view_->RebuildFormats();
    std::vector<FormatChoice> choices;
    for (int k = 0; k < view_->FormatCount(); ++k) {
        const ImageFormat& f = view_->Formats(k);
        choices.push_back({DescribeImageFormat({f.Width, f.Height, f.BitCount}), k});
    }
    // The list keeps its entries sorted by their text.
    std::stable_sort(choices.begin(), choices.end(), [](const FormatChoice& a, const FormatChoice& b) {
        return QString::fromStdString(a.caption).compare(QString::fromStdString(b.caption), Qt::CaseInsensitive) < 0;
    });
    // chosen is a position in the sorted list, not a format number. It stays 0 unless the view is
    // in Specific mode and a format matches the one shown.
    chosen = 0;
    for (size_t i = 0; i < choices.size(); ++i) {
        const ImageFormat& f = view_->Formats(choices[i].number);
        if (view_->ViewMode() == ViewMode::Specific && f.Width == view_->FormatWidth() &&
            f.Height == view_->FormatHeight() && f.BitCount == view_->FormatBitCount())
            chosen = static_cast<int>(i);
    }
    return choices;
}

void Document::ShowFormat(int number) {
    // Numbers outside the view's format list are ignored.
    if (number < 0 || number >= view_->FormatCount()) return;
    const ImageFormat& f = view_->Formats(number);
    // The view offers no format of a side beyond the largest page's, so
    // every one fits 16 bits a side.
    view_->SetViewMode(ViewMode::Specific, static_cast<uint16_t>(f.Width), static_cast<uint16_t>(f.Height), f.BitCount);
}

}  // namespace tavrin
