#pragma once
// Document: the open icon library and every command on it, without a
// window. It owns the icons, the view model (order, selection, deleted
// items), the library's file name and the recent files, and runs New, Open,
// Save, the imports, the exports, the outside editor, delete and undelete,
// duplicate removal and putting an icon into a program. What it needs to
// ask or show goes through a DocumentHost; the main window builds menus and
// dialogs and calls it.

#include "CommandState.h"
#include "DocumentHost.h"
#include "DoubleClickAction.h"
#include "MainRules.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavrin {

class FormatRegistry;
class Icon;
class IconGridModel;
class IconList;
class Settings;

// The picture types of the Save as ICO/BMP/JPG/PNG commands.
enum class ExportType { Ico, Bmp, Jpg, Png, Icns, Iconset, Theme };

// One entry of the specific mode's format list: its caption and the view
// model's number of the format.
struct FormatChoice {
    std::string caption;
    int number = 0;
};

// What the open dialog of an import lists: the importers of pictures, or
// those of icon files.
enum class ImportKind { Images, IconFiles };

class Document {
public:
    Document(FormatRegistry& registry, DocumentHost& host);
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    IconList& Icons() const { return *icons_; }
    IconGridModel& View() const { return *view_; }
    FormatRegistry& Registry() const { return registry_; }
    // Blank for an untitled document.
    const std::string& FileName() const { return fileName_; }
    RecentFileList RecentFiles;
    // The outside editor's program (blank: none) and what a double click does.
    std::string EditorPath;
    // "Pages for icons made from pictures" (imported, added, dropped or
    // pasted): empty for one page at the picture's own size cut to 128 a
    // side, else a named set or a list that ParsePageSizes reads.
    std::string PicturePages;
    DoubleClickAction DoubleClick = DoubleClickAction::ShowProperties;

    // Recent files, view mode, background colour and the editor.
    void LoadSettings(Settings& config);
    void SaveSettings(Settings& config) const;
    // The sizes PicturePages names; empty for one page of the picture's own size.
    std::vector<int> PicturePageSizes() const;

    bool Modified() const;
    // The facts of the document and its selection; the window adds what
    // only it knows (the screen, the rename box, the clipboard, the hint).
    CommandFacts Facts() const;

    // ---- File commands ----
    void New();
    // name blank: asks for a file. Opening the open library again does
    // nothing; an icon file other than .icl gives an untitled document.
    bool Open(std::string name);
    // A recent file that cannot be opened leaves the list.
    bool OpenRecent(int index);
    // A library (or module) is opened with its pages left in the file, so
    // that it shows at once; the window then reads them in idle time, a
    // little at each call, until none is left in the file.
    bool HasStoredPages() const { return storedCursor_ >= 0; }
    // Reads the stored pages of the next icons, about maxBytes of them.
    // False once none is left; a file that can no longer be read is said
    // once, and no further page is read from it.
    bool ReadStoredPages(uint64_t maxBytes);
    // prompt: first asks whether to save the changes (No counts as done).
    // An untitled document asks for a file name.
    bool Save(bool prompt);
    void SaveIfModified();
    void SaveAs();
    // Before the document goes: false when the person keeps it open.
    bool MayClose();
    // The open dialog's filter: every importer's types.
    std::string OpenFilter() const;

    // ---- Imports: each adds icons at the end ----
    void ImportFiles(const std::vector<std::string>& files);
    void ImportChosenFiles(ImportKind kind);
    void SearchFolder();
    void CaptureScreen();
    void PasteImage();

    // ---- Icon commands ----
    Icon* FirstSelectedIcon() const;
    // "N icons selected", or the one selected icon's name and size, or "".
    std::string SelectionInfo() const;
    void DeleteSelected();
    void Undelete();
    void EditWithEditor();
    void ExportSelected(ExportType type);
    void EliminateDuplicates();
    void CopyImage();
    // The one selected icon into a Windows program the host chooses.
    void PutIntoProgram();

    // ---- View ----
    // The view model's formats sorted by caption, and which one the
    // specific mode shows (0 otherwise).
    std::vector<FormatChoice> FormatChoices(int& chosen);
    // Shows format number in the specific mode.
    void ShowFormat(int number);

private:
    // Every command ends here: a failure thrown anywhere inside it is shown,
    // and the command returns false. Otherwise the command's own verdict
    // (true for one that returns nothing).
    template <class Command>
    bool Run(Command&& command);
    void EmptyDocument();
    // Reads name and, once it is read, puts its icons in place of the
    // document's; throws, naming the file and leaving the document as it
    // was, when it cannot.
    void LoadFile(const std::string& name);
    int LoadLibraryLazily(const std::string& name, IconList& into);
    // Reads the open library again after its file changed; when it cannot,
    // throws and leaves an empty untitled document.
    void ReloadOpenLibrary();
    void AppendNewItems(int count);
    void AppendIcon(std::unique_ptr<Icon> icon);
    void ExportOne(const std::string& ext, const std::string& filter, int index);
    std::string SuggestedIconFileName(int index, const std::string& ext) const;
    std::string SuggestedLibraryName() const;

    FormatRegistry& registry_;
    DocumentHost& host_;
    std::unique_ptr<IconList> icons_;
    std::unique_ptr<IconGridModel> view_;
    std::string fileName_;
    // The next icon whose stored pages ReadStoredPages reads; -1 when none
    // is left to read.
    int storedCursor_ = -1;
};

}  // namespace tavrin
