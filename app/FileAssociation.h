#pragma once
// FileAssociation: makes the program the handler of a file type.
//
// The association keeps the Windows registry's key layout as its data (Keys()):
//   <Extension>                         -> <TypeName>
//   <TypeName>                          -> <Description>
//   <TypeName>\DefaultIcon              -> <DefaultIcon>
//   <TypeName>\Shell                    -> "Open"
//   <TypeName>\Shell\Open\Command       -> <OpenCommand>
// and writes it the freedesktop way, under the user's XDG data folder:
// a shared-mime-info type for "*<ext>" (application/x-<ext>) and a desktop
// entry whose Exec line is the open command, then refreshes the desktop's
// databases and makes the entry the type's default handler.
//
// An installed program has a desktop entry for every user already (the
// package's, named by the program's desktop ID, with the same type). Its
// association writes nothing of its own: it makes that entry the type's
// default and removes what an earlier, not installed program wrote, so the
// two never compete.

#include <string>
#include <utility>
#include <vector>

class QString;

namespace tavrin {

class FileAssociation {
public:
    explicit FileAssociation(const std::string& ext);

    std::string Extension;  // with its leading dot
    std::string TypeName;
    std::string Description;
    std::string DefaultIcon;
    std::string OpenCommand;  // "program" "%1"

    // Where the files go; empty: $XDG_DATA_HOME or ~/.local/share.
    std::string DataHome;
    // The system-wide desktop entry to make the default in place of an
    // entry of our own; empty: write our own.
    std::string SystemDesktopFile;

    std::vector<std::pair<std::string, std::string>> Keys() const;
    std::string MimeType() const;
    std::string DesktopFileName() const;
    // The shared-mime-info package and the desktop entry as written.
    std::string MimePackageXml() const;
    std::string DesktopEntry() const;

    // Writes the association; raises FileError, naming the file, with
    // "Create key failed" and the reason when a file cannot be written.
    void Register();

private:
    std::string BaseName() const;  // file names of what we write
    void UseSystemEntry(const QString& home);
};

// The association of icon library files with the program at programPath;
// for an installed program, through the system-wide entry when there is one.
FileAssociation IclFileAssociation(const std::string& programPath);

// The package's desktop entry (TAVRIN_APP_ID.desktop) in the system's data
// folders ($XDG_DATA_DIRS, /usr/local/share:/usr/share when unset); "" when
// none has it.
std::string FindSystemDesktopEntry();

// Quotes one argument for a desktop entry's Exec line.
std::string QuoteExecArgument(const std::string& argument);

}  // namespace tavrin
