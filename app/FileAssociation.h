#pragma once
// FileAssociation: makes the program the handler of a file type.
//
// The association keeps the classic key layout as its data (Keys()):
//   <Extension>                         -> <TypeName>
//   <TypeName>                          -> <Description>
//   <TypeName>\DefaultIcon              -> <DefaultIcon>
//   <TypeName>\Shell                    -> "Open"
//   <TypeName>\Shell\Open\Command       -> <OpenCommand>
// and writes it the freedesktop way, under the user's XDG data folder:
// a shared-mime-info type for "*<ext>" (application/x-<ext>) and a desktop
// entry whose Exec line is the open command, then refreshes the desktop's
// databases and makes the entry the type's default handler.

#include <string>
#include <utility>
#include <vector>

namespace tavrin {

class FileAssociation {
public:
    explicit FileAssociation(const std::string& ext);

    std::string Extension;  // with its leading dot
    std::string TypeName;
    std::string Description;
    std::string DefaultIcon;
    std::string OpenCommand;  // "program" "%1"
    std::string LastError;

    // Where the files go; empty: $XDG_DATA_HOME or ~/.local/share.
    std::string DataHome;

    std::vector<std::pair<std::string, std::string>> Keys() const;
    std::string MimeType() const;
    std::string DesktopFileName() const;
    // The shared-mime-info package and the desktop entry as written.
    std::string MimePackageXml() const;
    std::string DesktopEntry() const;

    // Writes the association; False with "Create key failed" and the
    // reason in LastError when a file cannot be written.
    bool Register();

private:
    std::string BaseName() const;  // file names of what we write
};

// The association of icon library files with the program at programPath.
FileAssociation IclFileAssociation(const std::string& programPath);

// Quotes one argument for a desktop entry's Exec line.
std::string QuoteExecArgument(const std::string& argument);

}  // namespace tavrin
