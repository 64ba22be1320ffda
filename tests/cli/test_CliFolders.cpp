// tavrin-cli on whole folders (-r) and where it writes: a small tree of
// programs, icons, a picture, a file of no icon format, a damaged icon, a
// folder that cannot be listed, a link loop and a named pipe, searched as
// the program's folder search searches it; output folders made or
// refused; full disks and output paths of the wrong kind; the progress line.

#include "InProcessCli.h"
#include "cli/CliCommands.h"
#include "cli/ProgressBar.h"

#include "app/IconSearch.h"
#include "formats/IconLibraryFile.h"
#include "model/IconList.h"
#include "plugins/FormatRegistry.h"

#include "support/Faults.h"
#include "support/IconBuilder.h"
#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

namespace tavrin {

namespace {

namespace fs = std::filesystem;
using testpages::Solid;

const std::string kNsisIcons = "/usr/share/nsis/Contrib/Graphics/Icons/";

// What one run of tavrin-cli in this process printed and answered.
std::string Made(const std::string& path, const Bytes& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    tools::WriteFile(path, bytes);
    return path;
}

// A DLL whose icon groups 1, 2, ... are the NSIS icons named, built by
// windres and ld.
std::string ResourceDll(const std::string& path, const std::vector<std::string>& icons) {
    const std::string rc = path + ".rc", object = path + ".o";
    {
        std::ofstream script(rc);
        for (size_t i = 0; i < icons.size(); ++i) script << i + 1 << " ICON \"" << kNsisIcons << icons[i] << "\"\n";
    }
    const auto windres =
        tools::Run("x86_64-w64-mingw32-windres", {"--preprocessor=cpp", rc, "-O", "coff", "-o", object});
    EXPECT_EQ(windres.exitCode, 0) << windres.err;
    const auto ld = tools::Run("x86_64-w64-mingw32-ld", {"--dll", "-e", "0", "-o", path, object});
    EXPECT_EQ(ld.exitCode, 0) << ld.err;
    fs::remove(rc);
    fs::remove(object);
    return path;
}

// A DLL of code alone, without resources, as most DLLs of a Windows folder.
std::string BareDll(const std::string& path) {
    const std::string object = path + ".o";
    const auto as = tools::Run("x86_64-w64-mingw32-as", {"/dev/null", "-o", object});
    EXPECT_EQ(as.exitCode, 0) << as.err;
    const auto ld = tools::Run("x86_64-w64-mingw32-ld", {"--dll", "-e", "0", "-o", path, object});
    EXPECT_EQ(ld.exitCode, 0) << ld.err;
    fs::remove(object);
    return path;
}

// The tree, made once. The files a search reads, in the order of their paths:
struct Tree {
    std::string root;
    std::string broken;             // a damaged icon: read, and it fails
    std::string unlistable;         // entered, but cannot be listed (under the fault)
    std::vector<std::string> good;  // read, and they give icons
    std::string bare;               // a module without resources: read, no icons, no failure
};

const Tree& TheTree() {
    static const Tree tree = [] {
        Tree made;
        made.root = testpages::TempPath("tree");
        const std::string& root = made.root;
        Bytes damaged = testpages::Ico({Solid(32, 32, 8, 3)});
        damaged.resize(30);
        made.broken = Made(root + "/broken.ico", damaged);
        made.good = {Made(root + "/icons/a.ico", testpages::Ico({Solid(16, 16, 4, 1), Solid(32, 32, 8, 2)})),
                     Made(root + "/icons/cursor.cur", testpages::Ico({Solid(32, 32, 1, 1)}, 2, 3, 4)),
                     Made(root + "/icons/deep/b.ico", testpages::Ico({Solid(48, 48, 32, 0xFF336699)}))};
        fs::create_directories(root + "/programs");
        const std::string dll = ResourceDll(root + "/programs/tools.dll", {"llama-grey.ico", "nsis-menu.ico"});
        fs::copy_file(dll, root + "/programs/Setup.EXE");
        made.good.insert(made.good.end(), {root + "/programs/Setup.EXE", dll});
        made.bare = BareDll(root + "/programs/bare.dll");
        // Passed over by the search: a picture, a file of no icon format, a
        // hidden folder, a named pipe (never opened: reading it would wait
        // for ever), a link back up (a loop) and a dangling one.
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        EXPECT_TRUE(picture.save(QString::fromStdString(root + "/picture.png")));
        Made(root + "/notes.txt", Bytes{'h', 'i', '\n'});
        Made(root + "/.hidden/h.ico", testpages::Ico({Solid(16, 16, 4, 9)}));
        EXPECT_EQ(mkfifo((root + "/pipe.ico").c_str(), 0600), 0);
        fs::create_directory_symlink("../..", root + "/icons/deep/up");
        fs::create_symlink("nowhere.ico", root + "/icons/dangling.ico");
        made.unlistable = root + "/locked";
        Made(made.unlistable + "/c.ico", testpages::Ico({Solid(16, 16, 4, 5)}));
        return made;
    }();
    return tree;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Every file below folder, relative to it.
std::vector<std::string> FilesBelow(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_directory()) names.push_back(fs::relative(entry.path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

// Each icon as "name: pages", sorted.
using IconSummary = std::vector<std::string>;

IconSummary Summary(const IconList& list) {
    IconSummary icons;
    for (int i = 0; i < list.Count(); ++i) icons.push_back(list[i].Name() + ": " + std::to_string(list[i].PageCount()));
    std::sort(icons.begin(), icons.end());
    return icons;
}

IconSummary Summary(const QJsonArray& files) {
    IconSummary icons;
    for (const auto& file : files)
        for (const auto& icon : file.toObject()["icons"].toArray())
            icons.push_back(icon.toObject()["name"].toString().toStdString() + ": " +
                            std::to_string(icon.toObject()["pages"].toArray().size()));
    std::sort(icons.begin(), icons.end());
    return icons;
}

}  // namespace

// -r reads the files the program's search reads, icon for icon, in the
// order of their paths; the damaged icon and the folder that cannot be
// listed are reported, one line each, and fail the run unless --skip-bad.
TEST(CliFolders, RecursiveFindsWhatTheProgramsSearchFinds) {
    const Tree& tree = TheTree();
    faults::UnlistableFolder locked(tree.unlistable);
    ASSERT_TRUE(locked.Works());

    FormatRegistry registry;
    registry.Init("", "");
    IconList found;
    IconSearch search(registry, found);
    search.IncludeSub = true;
    search.WalkFolder(tree.root);
    ASSERT_EQ(search.IconCount, 3 + 2 + 2);

    const std::string unlisted = tree.unlistable + ": Cannot open folder: " + tree.unlistable + " (Permission denied)";
    const std::string damaged = tree.broken + ": ";
    for (const char* workers : {"1", "3"}) {
        SCOPED_TRACE(workers);
        const Outcome listed = InProcess({"list", "-r", "--json", "-j", workers, tree.root});
        EXPECT_EQ(listed.exitCode, 1);
        const QJsonArray files = QJsonDocument::fromJson(QByteArray::fromStdString(listed.out)).array();
        std::vector<std::string> paths;
        for (const auto& file : files) paths.push_back(file.toObject()["file"].toString().toStdString());
        EXPECT_EQ(paths, tree.good);
        EXPECT_EQ(Summary(files), Summary(found));
        const std::vector<std::string> messages = Lines(listed.err);
        ASSERT_EQ(messages.size(), 2u) << listed.err;
        EXPECT_EQ(messages[0], unlisted);  // while searching, before any file is read
        EXPECT_EQ(messages[1].rfind(damaged, 0), 0u) << messages[1];

        const Outcome skipping = InProcess({"list", "--recursive", "--skip-bad", "-j", workers, tree.root});
        EXPECT_EQ(skipping.exitCode, 0);
        EXPECT_EQ(skipping.err, listed.err);
    }
    // The module without resources holds no icons: found, it is passed over
    // without a word (named, see NamedFilesWithoutIconsAreNoFailure).
    const Outcome info = InProcess({"info", "-r", "--skip-bad", tree.root + "/programs"});
    EXPECT_EQ(info.exitCode, 0);
    EXPECT_EQ(info.err, "");
    EXPECT_EQ(info.out.find(tree.bare), std::string::npos) << info.out;

    // pack and export write nothing when a file fails, and the others' icons
    // with --skip-bad.
    const std::string library = testpages::TempPath("tree-packed.icl");
    EXPECT_EQ(InProcess({"pack", "-r", "-o", library, tree.root}).exitCode, 1);
    EXPECT_FALSE(fs::exists(library));
    const Outcome packed = InProcess({"pack", "-r", "--skip-bad", "-o", library, tree.root});
    ASSERT_EQ(packed.exitCode, 0) << packed.err;
    IconList back;
    IconLibraryFile reader;
    reader.LoadFromFile(library, back);
    EXPECT_EQ(back.Count(), search.IconCount);
}

// A file named on the command line that holds no icons is read as what it
// is, whether it has no resources at all, resources but no icon group, or
// is an icon file of no images: no message, exit 0, an entry without icons
// in list and info, nothing written for it by the others.
TEST(CliFolders, NamedFilesWithoutIconsAreNoFailure) {
    const std::string folder = testpages::TempPath("no-icons");
    fs::create_directories(folder);
    const std::string rc = folder + "/strings.rc", object = folder + "/strings.o";
    std::ofstream(rc) << "STRINGTABLE { 1, \"text\" }\n";
    ASSERT_EQ(tools::Run("x86_64-w64-mingw32-windres", {rc, "-O", "coff", "-o", object}).exitCode, 0);
    const std::string strings = folder + "/strings.dll";
    ASSERT_EQ(tools::Run("x86_64-w64-mingw32-ld", {"--dll", "-e", "0", "-o", strings, object}).exitCode, 0);
    const std::vector<std::string> empty = {BareDll(folder + "/bare.dll"), strings,
                                            Made(folder + "/empty.ico", testpages::Ico({}))};
    const std::string icon = Made(folder + "/one.ico", testpages::Ico({Solid(16, 16, 4, 1)}));
    for (const std::string& file : empty) {
        SCOPED_TRACE(file);
        const Outcome listed = InProcess({"list", file});
        EXPECT_EQ(listed.exitCode, 0);
        EXPECT_EQ(listed.err, "");
        EXPECT_EQ(listed.out, file + "\n  no icons\n");
        const Outcome info = InProcess({"info", "--json", file});
        EXPECT_EQ(info.exitCode, 0);
        EXPECT_EQ(info.err, "");
        EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(info.out)).array()[0].toObject()["icons"].toInt(-1),
                  0);
        const Outcome extracted = InProcess({"extract", "-o", folder + "/out", file});
        EXPECT_EQ(extracted.exitCode, 0);
        EXPECT_EQ(extracted.out, "0 icons extracted\n");
        for (const char* command : {"pack", "export"}) {
            const std::string library = folder + "/packed.icl";
            const Outcome joined = command == std::string("pack")
                                       ? InProcess({"pack", "-o", library, file, icon})
                                       : InProcess({"export", "--format", "icl", "--out", library, file, icon});
            EXPECT_EQ(joined.exitCode, 0) << command << ": " << joined.err;
            IconList back;
            EXPECT_NO_THROW(IconLibraryFile().LoadFromFile(library, back)) << command;
            EXPECT_EQ(back.Count(), 1) << command;
            fs::remove(library);
        }
    }
}

// Without -r a folder is refused in its turn, the other files done as ever.
TEST(CliFolders, AFolderWithoutRecursiveIsRefused) {
    const Tree& tree = TheTree();
    const std::string icon = tree.good.front(), folder = tree.root + "/icons";
    const std::string refused = folder + ": is a folder (use -r to search it)\n";
    const std::string out = testpages::TempPath("refused");
    struct Case {
        std::vector<std::string> command;
        bool othersDone;  // the icon file is still listed or written
    };
    for (const Case& c : {Case{{"list"}, true}, Case{{"info"}, true}, Case{{"extract", "-o", out}, true},
                          Case{{"pack", "-o", out + "/all.icl"}, false},
                          Case{{"export", "--format", "ico", "--out", out + "/export"}, false}}) {
        SCOPED_TRACE(c.command[0]);
        std::vector<std::string> args = c.command;
        args.insert(args.end(), {icon, folder});
        const Outcome run = InProcess(args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, refused);
        EXPECT_EQ(!run.out.empty(), c.othersDone) << run.out;
    }
    EXPECT_FALSE(fs::exists(out + "/all.icl"));
    EXPECT_FALSE(fs::exists(out + "/export"));
}

// Output folders are made with their parents; one that cannot be made (a
// file in its way) is named, with the system's reason, and nothing is read.
TEST(CliFolders, OutputFoldersAreMadeOrNamedWithTheReason) {
    const Tree& tree = TheTree();
    const std::string base = testpages::TempPath("made");
    const Outcome extracted =
        InProcess({"extract", "-r", "--skip-bad", "--format", "png", "-o", base + "/a/b", tree.root});
    ASSERT_EQ(extracted.exitCode, 0) << extracted.err;
    EXPECT_FALSE(FilesBelow(base + "/a/b").empty());
    const Outcome exported = InProcess({"export", "--format", "icl", "--out", base + "/c/d/all.icl", tree.good[0]});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_TRUE(fs::exists(base + "/c/d/all.icl"));

    const std::string inTheWay = Made(base + "/file", Bytes{'x'});
    struct Case {
        std::vector<std::string> args;
        std::string folder;  // that cannot be made
        const char* reason;
    };
    for (const Case& c :
         {Case{{"extract", "-o", inTheWay + "/sub"}, inTheWay + "/sub", "Not a directory"},
          Case{{"export", "--format", "png", "--out", inTheWay + "/x/y"}, inTheWay + "/x/y", "Not a directory"},
          Case{{"pack", "-o", inTheWay + "/sub/all.icl"}, inTheWay + "/sub", "Not a directory"}}) {
        SCOPED_TRACE(c.args[0]);
        std::vector<std::string> args = c.args;
        args.push_back(tree.good[0]);
        const Outcome run = InProcess(args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, c.folder + ": Cannot create folder: " + c.folder + " (" + c.reason + ")\n");
        EXPECT_EQ(run.out, "");
    }
}

// A full disk (here a file-size limit) fails each write with the path of
// the file that could not be written and the system's reason; a library
// that could not be written leaves no file behind.
TEST(CliFolders, AFullDiskNamesTheOutputAndTheReason) {
    const std::string icon = kNsisIcons + "modern-install.ico";
    const std::string folder = testpages::TempPath("full");
    fs::create_directories(folder);
    const std::string tooLarge = " (File too large)";
    Outcome png, ico, library;
    {
        faults::FileSizeLimit full(400);
        png = InProcess({"extract", "--format", "png", "-o", folder, icon});
        ico = InProcess({"extract", "-o", folder, icon});
        library = InProcess({"pack", "-o", folder + "/all.icl", icon});
    }
    EXPECT_EQ(png.exitCode, 1);
    EXPECT_EQ(png.err.rfind(icon + ": Write file failed: " + folder + "/modern-install_", 0), 0u) << png.err;
    EXPECT_NE(png.err.find(".PNG" + tooLarge + "\n"), std::string::npos) << png.err;
    EXPECT_EQ(ico.exitCode, 1);
    EXPECT_EQ(ico.err, icon + ": Write file failed: " + folder + "/modern-install.ico" + tooLarge + "\n");
    EXPECT_FALSE(fs::exists(folder + "/modern-install.ico"));  // nothing half written stays
    EXPECT_EQ(library.exitCode, 1);
    EXPECT_EQ(library.err, folder + "/all.icl: Write file failed: " + folder + "/all.icl" + tooLarge + "\n");
    EXPECT_FALSE(fs::exists(folder + "/all.icl"));
}

// --out is a folder for formats written a file per icon or picture, a file
// for those that hold many icons; the other way round is bad usage, and
// says which is wanted.
TEST(CliFolders, OutputOfTheWrongKindIsBadUsage) {
    const std::string icon = TheTree().good[0];
    const std::string folder = testpages::TempPath("kinds"), file = folder + "/existing.bin";
    Made(file, Bytes{'x'});
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    for (const Case& c :
         {Case{{"export", "--format", "png", "--out", folder + "/x.png"}, "must be a folder: png writes a file per"},
          Case{{"export", "--format", "ico", "--out", file}, "must be a folder: ico writes a file per"},
          Case{{"export", "--format", "icns", "--out", folder + "/x.ICNS"}, "must be a folder"},
          Case{{"export", "--format", "icl", "--out", folder}, "must be a file: icl writes all icons into one file"},
          Case{{"export", "--format", "icl", "--out", folder + "/new/"}, "must be a file"},
          Case{{"extract", "-o", file}, "must be a folder: extract writes into a folder"},
          Case{{"extract", "--format", "icl", "-o", folder + "/x.icl"}, "must be a folder"},
          Case{{"pack", "-o", folder}, "must be a file: pack writes one icon library"}}) {
        std::vector<std::string> args = c.args;
        args.push_back(icon);
        const Outcome run = InProcess(args);
        EXPECT_EQ(run.exitCode, 2) << c.args.back();
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    EXPECT_FALSE(fs::exists(folder + "/x.png"));
    EXPECT_EQ(InProcess({"export", "--format", "png", "--out", folder + "/pictures", icon}).exitCode, 0);
}

// export --help lists every format the registry has, the plug-in beside the
// program included, with what --out is for it and its extension.
TEST(CliFolders, ExportHelpListsEveryFormatWithItsKind) {
    const auto help = tools::Run(TAVRIN_CLI, {"export", "--help"});
    ASSERT_EQ(help.exitCode, 0) << help.err;
    const std::vector<std::string> lines = Lines(std::string(help.out.begin(), help.out.end()));
    const auto formats = tools::Run(TAVRIN_CLI, {"formats"});
    for (const std::string& format : Lines(std::string(formats.out.begin(), formats.out.end()))) {
        const auto row = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.rfind("  " + format + " ", 0) == 0 && line.find("(." + format + ")") != std::string::npos;
        });
        EXPECT_NE(row, lines.end()) << format;
    }
    for (const char* row :
         {"  ico       folder  Icon (.ico)", "  icl       file    Icon Library (.icl)",
          "  png       folder  Portable Network Graphics (.png)", "  iconset   folder  Apple Iconset (.iconset)",
          "  res       file    Win32 Resource (.res)"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), row), lines.end()) << row;
}

// Inputs of one base name from several folders never overwrite each
// other's output: the names are numbered across files as across icons.
TEST(CliFolders, InputsOfOneNameNeverOverwriteEachOther) {
    const std::string in = testpages::TempPath("same-names"), out = in + "-out";
    const std::string first = Made(in + "/one/app.ico", testpages::Ico({Solid(16, 16, 4, 1)}));
    const std::string second = Made(in + "/two/app.ico", testpages::Ico({Solid(16, 16, 4, 2)}));
    for (const char* format : {"ico", "icl", "png"})
        ASSERT_EQ(InProcess({"extract", "-r", "--format", format, "-o", out + "/" + format, in}).exitCode, 0) << format;
    EXPECT_EQ(FilesBelow(out + "/ico"), (std::vector<std::string>{"app.ico", "app_1.ico"}));
    EXPECT_EQ(FilesBelow(out + "/icl"), (std::vector<std::string>{"app.icl", "app_1.icl"}));
    EXPECT_EQ(FilesBelow(out + "/png"), (std::vector<std::string>{"app_16_16_16.PNG", "app_16_16_16_1.PNG"}));
    // In the order of their paths: "one" first.
    IconList list;
    IconLibraryFile().LoadFromFile(out + "/icl/app_1.icl", list);
    EXPECT_EQ(list[0].Page(0), Solid(16, 16, 4, 2));
}

// The line itself: files, icons, elapsed and the time left at the pace so
// far, the file being written counted by its icons.
TEST(CliProgress, LineShowsFilesIconsElapsedAndTimeLeft) {
    using std::chrono::milliseconds;
    struct Case {
        cli::Progress progress;
        bool icons;
        milliseconds elapsed;
        std::string line;
    };
    const Case cases[] = {
        {{10, 0, 0, 0, 0}, true, milliseconds(0), "[....................] 0/10 files, 0 icons, 0:00 elapsed"},
        {{10, 5, 1, 0, 0},
         true,
         milliseconds(10000),
         "[##########..........] 5/10 files, 1 icon, 0:10 elapsed, 0:10 left"},
        {{4, 1, 40, 200, 100},
         true,
         milliseconds(3000),
         "[#######.............] 1/4 files, 40 icons, 0:03 elapsed, 0:05 left"},
        {{2, 1, 0, 0, 0},
         false,
         milliseconds(3723000),
         "[##########..........] 1/2 files, 1:02:03 elapsed, 1:02:03 left"},
        // export: the files are read, then every icon is written
        {{3, 3, 250, 1000, 250},
         true,
         milliseconds(5000),
         "[#####...............] 3/3 files, 250 icons, 0:05 elapsed, 0:15 left"},
        {{2, 2, 7, 0, 0}, true, milliseconds(61000), "[####################] 2/2 files, 7 icons, 1:01 elapsed"},
    };
    for (const Case& c : cases) EXPECT_EQ(cli::ProgressLine(c.progress, c.icons, c.elapsed), c.line);
    EXPECT_EQ(cli::SearchLine(1, 1, milliseconds(400)), "searching: 1 folder, 1 file found, 0:00 elapsed");
    EXPECT_EQ(cli::SearchLine(120, 35, milliseconds(2500)), "searching: 120 folders, 35 files found, 0:02 elapsed");
}

// The line is drawn only on a terminal (script(1) gives the program one),
// for runs of several files or of more than 100 icons, and erased at the
// end; --quiet keeps it away; standard output is the same either way.
TEST(CliProgress, ShownOnlyOnATerminal) {
    const Tree& tree = TheTree();
    IconList many;
    for (int i = 0; i < 150; ++i)
        many.Add(testpages::MakeIcon("i" + std::to_string(i), {Solid(16, 16, 4, uint32_t(i))}));
    const std::string library = testpages::TempPath("many.icl");
    IconLibraryFile().SaveToFile(library, many);
    const std::string out = testpages::TempPath("progress-out");
    const auto onTerminal = [&](const std::string& options, const std::string& inputs) {
        fs::remove_all(out);
        const std::string command = std::string(TAVRIN_CLI) + " extract " + options + " -o " + out + " " + inputs;
        const auto r = tools::Run("script", {"-qec", command, "/dev/null"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return std::string(r.out.begin(), r.out.end());
    };
    const std::string files = tree.good[0] + " " + tree.good[1];
    const std::string several = onTerminal("", files);
    EXPECT_NE(several.find("] 2/2 files, 2 icons, 0:00 elapsed"), std::string::npos) << several;
    EXPECT_NE(several.rfind("\r\033[K"), std::string::npos);
    EXPECT_EQ(several.substr(several.rfind("\r\033[K") + 4), "2 icons extracted\r\n");  // erased before the end
    EXPECT_NE(onTerminal("", library).find("] 1/1 files, 150 icons"), std::string::npos);
    EXPECT_EQ(onTerminal("", tree.good[0]), "1 icon extracted\r\n");  // one file of few icons: no line
    EXPECT_EQ(onTerminal("--quiet", files), "2 icons extracted\r\n");

    // Not a terminal: nothing but what is printed without -r, byte for byte.
    fs::remove_all(out);
    const auto piped = tools::Run(TAVRIN_CLI, {"extract", "-o", out, tree.good[0], tree.good[1]});
    EXPECT_EQ(piped.err, "");
    EXPECT_EQ(std::string(piped.out.begin(), piped.out.end()), "2 icons extracted\n");
}

}  // namespace tavrin

namespace tavrin {

// An iconset or icon theme is one source: named without -r it is read, not
// refused, and -r meeting one reads it whole instead of walking into it
// (the .ico inside the theme is no input of its own).
TEST(CliFolders, IconsetsAndThemesAreReadAsOneSource) {
    const std::string root = testpages::TempPath("desktop-folders");
    const std::string iconset = root + "/App.iconset", theme = root + "/theme", icon = root + "/a.ico";
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(0x80FF0000);
    const auto png = [&](const std::string& path, int size) {
        fs::create_directories(fs::path(path).parent_path());
        ASSERT_TRUE(picture.scaled(size, size).save(QString::fromStdString(path)));
    };
    png(iconset + "/icon_16x16.png", 16);
    Made(theme + "/index.theme", {'[', 'I', 'c', 'o', 'n', ' ', 'T', 'h', 'e', 'm', 'e', ']', '\n'});
    png(theme + "/16x16/apps/x.png", 16);
    png(theme + "/32x32/apps/x.png", 32);
    png(theme + "/16x16/apps/y.png", 16);
    Made(theme + "/16x16/apps/z.ico", testpages::Ico({Solid(16, 16, 4, 1)}));
    Made(icon, testpages::Ico({Solid(16, 16, 4, 1)}));

    const Outcome walked = InProcess({"list", "-r", "--json", root});
    EXPECT_EQ(walked.exitCode, 0) << walked.err;
    const QJsonArray files = QJsonDocument::fromJson(QByteArray::fromStdString(walked.out)).array();
    std::vector<std::string> paths;
    for (const auto& file : files) paths.push_back(file.toObject()["file"].toString().toStdString());
    EXPECT_EQ(paths, (std::vector<std::string>{iconset, icon, theme}));
    EXPECT_EQ(Summary(files), (IconSummary{"App: 1", "a: 1", "x: 2", "y: 1"}));

    for (const std::vector<std::string>& args : {std::vector<std::string>{"list", theme, iconset + "/"},
                                                 std::vector<std::string>{"list", "-r", theme, iconset}}) {
        const Outcome named = InProcess(args);
        EXPECT_EQ(named.exitCode, 0) << named.err;
        EXPECT_EQ(named.err, "");
        EXPECT_NE(named.out.find("16x16  32 bpp"), std::string::npos) << named.out;
    }
    const std::string library = root + "/packed.icl";
    ASSERT_EQ(InProcess({"pack", "-o", library, theme}).exitCode, 0);
    IconList back;
    IconLibraryFile().LoadFromFile(library, back);
    EXPECT_EQ(Summary(back), (IconSummary{"x: 2", "y: 1"}));
}

}  // namespace tavrin
