#pragma once
// DocumentHost: what the document asks of the person at the screen, and how
// it tells the view that something changed. The main window answers with
// message boxes and dialogs; tests answer from scripts. Paths are in the
// file system's encoding; an empty answer means the person cancelled.

#include "formats/ProgramIcons.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavrin {

class FormatRegistry;
class IconList;

class DocumentHost {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~DocumentHost() = default;

    virtual Answer AskYesNoCancel(const std::string& text) = 0;
    virtual void ShowMessage(const std::string& text) = 0;
    // Dialog filters are "Description|*.a;*.b|..." lists; suggested is the
    // file the dialog offers (a path or a bare name; may be empty).
    virtual std::vector<std::string> ChooseOpenFiles(const std::string& filter, bool multiple,
                                                     const std::string& suggested) = 0;
    // options, when set, shows the options of the type being saved (the
    // dialog's "Options..." button).
    virtual std::string ChooseSaveFile(const std::string& filter, const std::string& defaultExt,
                                       const std::string& suggested, const std::function<void()>& options) = 0;
    // A folder for several exported files; options as for ChooseSaveFile.
    virtual std::string ChooseExportFolder(const std::function<void()>& options) = 0;
    // The folder to search, and whether its sub-folders count; false when
    // cancelled.
    virtual bool ChooseSearchFolder(std::string& folder, bool& includeSub) = 0;
    // Runs the outside editor on file and waits for it; false when it
    // cannot be started.
    virtual bool RunEditor(const std::string& program, const std::string& file) = 0;
    // The search dialog: walks a folder, or imports several files, into
    // list while it shows the progress. A picture in files gives pages of
    // pageSizes (none: one of its own size), as a single file does.
    virtual void SearchFolder(FormatRegistry& registry, IconList& list, const std::string& folder, bool includeSub) = 0;
    virtual void ImportFileList(FormatRegistry& registry, IconList& list, const std::vector<std::string>& files,
                                const std::vector<int>& pageSizes) = 0;
    // The icon group of a program an icon goes into: one of groups, or a
    // new one (Kind::Add); nothing when cancelled.
    virtual std::optional<IconGroupTarget> ChooseIconGroup(const std::vector<ProgramIconGroup>& groups) = 0;

    // The icons, their order or their pages changed: the view shows them
    // anew (with the list of page formats rebuilt), from the top if asked.
    virtual void ShowChanges(bool rebuildFormats, bool scrollToTop) = 0;
};

}  // namespace tavrin
