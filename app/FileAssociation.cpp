/*
 * Writes a file-type association to the freedesktop data folders. Register either writes a
 * shared-mime-info package and a desktop entry built from the registry-style fields, or, when
 * SystemDesktopFile is set, hands off to UseSystemEntry, which removes those two files and points
 * the type's default at the system entry. The Exec line is derived from OpenCommand by
 * CommandProgram and QuoteExecArgument. After writing or removing, the matching update tools run
 * when they are on the PATH, and xdg-mime sets the default only when DataHome is empty.
 */
#include "FileAssociation.h"

#include "platform/Error.h"
#include "platform/SafeFile.h"
#include "platform/AsciiText.h"
#include "platform/ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace tavrin {

namespace {

// The program of an open command written as "program" "%1"; the quotes
// around the program are taken off whole, so quotes inside it survive.
std::string CommandProgram(const std::string& command, bool& takesFile) {
    // The suffix must match exactly, with its leading space and quotes: "\"/opt/t\" \"%1\"" sets
    // takesFile and leaves "\"/opt/t\"", then /opt/t; a command without it is kept whole with
    // takesFile false.
    static const std::string kFileArgument = " \"%1\"";
    std::string program = command;
    takesFile = program.size() >= kFileArgument.size() &&
                program.compare(program.size() - kFileArgument.size(), kFileArgument.size(), kFileArgument) == 0;
    if (takesFile) program.resize(program.size() - kFileArgument.size());
    // Only a pair of quotes at both ends comes off; a lone '"' stays, since at least two
    // characters are needed.
    if (program.size() >= 2 && program.front() == '"' && program.back() == '"')
        program = program.substr(1, program.size() - 2);
    return program;
}

// Escapes the four characters that could break a text or double-quoted attribute value in the mime
// package; apostrophes pass through.
std::string XmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Writes text to path, its folder made first; raises FileError, saying the
// key could not be created and why, when it cannot.
void WriteText(const std::string& path, const std::string& text) {
    // The folder chain is made first because packages and applications may not exist yet under a
    // fresh data home.
    QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
    try {
        WriteFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    } catch (const Error& e) {
        // Any Error from the atomic write comes back as FileError carrying the path, so the caller
        // sees which of the two files failed.
        throw FileError("Create key failed: " + std::string(e.what()), path);
    }
}

// Refreshing the desktop's caches is best effort: without the tools the
// files are still in place and are picked up at the next refresh.
void RunIfPresent(const QString& program, const QStringList& arguments) {
    // Looked up first so that a missing tool is skipped quietly rather than QProcess failing to
    // start.
    if (QStandardPaths::findExecutable(program).isEmpty()) return;
    QProcess process;
    process.start(program, arguments);
    // Waits up to 30 seconds; the exit code is never read, so a failing tool does not stop
    // registration.
    process.waitForFinished(30000);
}

}  // namespace

std::string QuoteExecArgument(const std::string& argument) {
    std::string out = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
    // The desktop entry format escapes backslashes once more in string values.
    std::string escaped;
    for (char c : out) {
        escaped += c;
        if (c == '\\') escaped += '\\';
    }
    return escaped;
}

// A leading dot is added when missing, so "icl" and ".icl" give the same Extension.
FileAssociation::FileAssociation(const std::string& ext) : Extension(!ext.empty() && ext[0] == '.' ? ext : "." + ext) {}

// Five pairs in the order of the key layout, the last four keyed under TypeName; the Shell key's
// value is always "Open".
std::vector<std::pair<std::string, std::string>> FileAssociation::Keys() const {
    return {
        {Extension, TypeName},
        {TypeName, Description},
        {TypeName + "\\DefaultIcon", DefaultIcon},
        {TypeName + "\\Shell", "Open"},
        {TypeName + "\\Shell\\Open\\Command", OpenCommand},
    };
}

// substr(1) drops the dot and the lowering makes ".ICL" give application/x-icl, the same type and
// file names whatever case the extension came in.
std::string FileAssociation::MimeType() const { return "application/x-" + LowerCaseAscii(Extension.substr(1)); }

std::string FileAssociation::BaseName() const { return "tavrin-" + LowerCaseAscii(Extension.substr(1)); }

std::string FileAssociation::DesktopFileName() const { return BaseName() + ".desktop"; }

// The two files below are laid out a line of the file to a line of code.
// clang-format off
std::string FileAssociation::MimePackageXml() const {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"" + XmlEscape(MimeType()) + "\">\n"
           "    <comment>" + XmlEscape(Description) + "</comment>\n"
           "    <glob pattern=\"*" + XmlEscape(LowerCaseAscii(Extension)) + "\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

std::string FileAssociation::DesktopEntry() const {
    // The open command's "%1" is the file; a desktop entry names it %f.
    bool takesFile = false;
    const std::string program = CommandProgram(OpenCommand, takesFile);
    // Example: OpenCommand "\"/opt/tavrin\" \"%1\"" gives Exec="/opt/tavrin" %f; without the "%1"
    // suffix no %f is added.
    const std::string exec = QuoteExecArgument(program) + (takesFile ? " %f" : "");
    // NoDisplay keeps the entry out of application menus while it still serves as a handler for
    // the type.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Tavrin\n"
           "GenericName=" + TypeName + " manager\n"
           "Comment=Open " + Description + " files\n"
           "Exec=" + exec + "\n"
           "Icon=image-x-generic\n"
           "MimeType=" + MimeType() + ";\n"
           "Terminal=false\n"
           "NoDisplay=true\n"
           "Categories=Graphics;\n";
}
// clang-format on

void FileAssociation::Register() {
    // DataHome, when set, replaces the standard data location; empty uses Qt's
    // GenericDataLocation.
    const QString home = DataHome.empty() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                          : QString::fromStdString(DataHome);
    if (!SystemDesktopFile.empty()) {
        UseSystemEntry(home);
        return;
    }
    const QString mimeFolder = home + "/mime";
    const QString applications = home + "/applications";
    const std::string mimeFile = (mimeFolder + "/packages/").toStdString() + BaseName() + ".xml";
    const std::string desktopFile = (applications + "/").toStdString() + DesktopFileName();
    // Either write throwing ends Register before any tool runs.
    WriteText(mimeFile, MimePackageXml());
    WriteText(desktopFile, DesktopEntry());
    RunIfPresent("update-mime-database", {mimeFolder});
    RunIfPresent("update-desktop-database", {applications});
    // Only with the standard data folder is the entry made the type's default.
    if (DataHome.empty())
        RunIfPresent("xdg-mime",
                     {"default", QString::fromStdString(DesktopFileName()), QString::fromStdString(MimeType())});
}

void FileAssociation::UseSystemEntry(const QString& home) {
    const QString mimeFolder = home + "/mime";
    const QString applications = home + "/applications";
    // QFile::remove is true only when the file existed and was removed, so a database is refreshed
    // only when something actually went.
    const bool ownMime = QFile::remove(mimeFolder + "/packages/" + QString::fromStdString(BaseName()) + ".xml");
    const bool ownEntry = QFile::remove(applications + "/" + QString::fromStdString(DesktopFileName()));
    if (ownMime) RunIfPresent("update-mime-database", {mimeFolder});
    if (ownEntry) RunIfPresent("update-desktop-database", {applications});
    if (DataHome.empty()) {
        // xdg-mime takes a desktop ID, the bare file name, not the full path.
        const QString desktopId = QFileInfo(QFile::decodeName(SystemDesktopFile.c_str())).fileName();
        RunIfPresent("xdg-mime", {"default", desktopId, QString::fromStdString(MimeType())});
    }
}

FileAssociation IclFileAssociation(const std::string& programPath) {
    FileAssociation assign("icl");
    assign.TypeName = "Icon Library";
    assign.Description = "Icon Library";
    assign.DefaultIcon = "%1";
    assign.OpenCommand = "\"" + programPath + "\" \"%1\"";
    // Everything before the last slash; a path without one stays whole, since npos makes substr
    // take it all.
    const std::string programFolder = programPath.substr(0, programPath.find_last_of('/'));
    // If no package entry is found SystemDesktopFile stays empty and Register writes its own
    // files.
    if (ProgramFolders::Of(programFolder).Installed) assign.SystemDesktopFile = FindSystemDesktopEntry();
    return assign;
}

std::string FindSystemDesktopEntry() {
    // Relative folders are skipped below, and the first folder holding the entry wins.
    QString dataDirs = QFile::decodeName(qgetenv("XDG_DATA_DIRS"));
    if (dataDirs.isEmpty()) dataDirs = "/usr/local/share:/usr/share";
    for (const QString& folder : dataDirs.split(':', Qt::SkipEmptyParts)) {
        const QString entry = folder + "/applications/" TAVRIN_APP_ID ".desktop";
        if (QDir::isAbsolutePath(folder) && QFileInfo(entry).isFile()) return QFile::encodeName(entry).toStdString();
    }
    return {};
}

}  // namespace tavrin
