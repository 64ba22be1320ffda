// tavrin-cli with several workers (-j) against one: the same standard
// output and error, exit code and written files, byte for byte, for a mixed
// set of inputs: icons, a module (also without extension), a library,
// pictures, a plug-in's files, a damaged picture and icon, a file no
// importer reads and a missing one.

#include "formats/IconLibraryFile.h"
#include "model/IconList.h"

#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <map>

namespace tavrin {

namespace {

namespace fs = std::filesystem;

const std::string kNsisIcons = "/usr/share/nsis/Contrib/Graphics/Icons/";

tools::Result Cli(const std::vector<std::string>& args) { return tools::Run(TAVRIN_CLI, args); }

std::string Folder(const std::string& name) {
    const std::string path = testpages::TempPath(name);
    fs::create_directories(path);
    return path;
}

std::string CopyOf(const std::string& from, const std::string& to) {
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    return to;
}

// A 64 x 64 picture made from seed: PNG with partial transparency or JPEG.
std::string Picture(const std::string& folder, int seed, bool png) {
    QImage image(64, 64, QImage::Format_ARGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image.setPixel(x, y, qRgba((x * seed) & 0xFF, (y * 7 + seed) & 0xFF, (x ^ y) & 0xFF, png ? 80 + x : 255));
    const std::string path = folder + "/picture" + std::to_string(seed) + (png ? ".png" : ".jpg");
    EXPECT_TRUE(image.save(QString::fromStdString(path), png ? "PNG" : "JPG")) << path;
    return path;
}

// The first bytes of a good file: a damaged one of the same kind.
std::string Truncated(const std::string& from, const std::string& to, size_t keep) {
    Bytes bytes = tools::ReadFile(from);
    bytes.resize(std::min(bytes.size(), keep));
    tools::WriteFile(to, bytes);
    return to;
}

// Built by windres: a .res file (read through the IconRes plug-in) or,
// linked by ld, a DLL; the given icons are groups 1, 2, ...
std::string Resources(const std::string& folder, const std::string& name, const std::vector<std::string>& icons,
                      bool linked) {
    const std::string rc = folder + "/" + name + ".rc";
    const std::string compiled = folder + "/" + name + (linked ? ".o" : ".res");
    {
        std::ofstream script(rc);
        for (size_t i = 0; i < icons.size(); ++i) script << i + 1 << " ICON \"" << kNsisIcons << icons[i] << "\"\n";
    }
    const auto windres = tools::Run("x86_64-w64-mingw32-windres",
                                    {"--preprocessor=cpp", rc, "-O", linked ? "coff" : "res", "-o", compiled});
    EXPECT_EQ(windres.exitCode, 0) << windres.err;
    if (!linked) return compiled;
    const std::string dll = folder + "/" + name + ".dll";
    const auto ld = tools::Run("x86_64-w64-mingw32-ld", {"--dll", "-e", "0", "-o", dll, compiled});
    EXPECT_EQ(ld.exitCode, 0) << ld.err;
    return dll;
}

// A library of three icons: "Disk", one without a name, "Disk" again.
std::string Library(const std::string& path) {
    IconList list;
    for (const char* name : {"Disk", "", "Disk"}) {
        auto icon = std::make_unique<Icon>();
        icon->SetName(name);
        icon->AddImage(testpages::Solid(16, 16, 4, 3));
        icon->AddImage(testpages::Png(48, 48, 0x80336699));
        list.Add(std::move(icon));
    }
    IconLibraryFile writer;
    writer.SaveToFile(path, list);
    return path;
}

struct Inputs {
    std::vector<std::string> good;   // every file reads
    std::vector<std::string> mixed;  // good ones, failures among them, some twice
};

const Inputs& TheInputs() {
    static const Inputs inputs = [] {
        const std::string in = Folder("workers-in"), other = Folder("workers-in/other");
        Inputs made;
        // Two icon files of one name in two folders: their icons share a name.
        made.good = {CopyOf(kNsisIcons + "llama-grey.ico", in + "/llama-grey.ico"),
                     Picture(in, 1, true),
                     Resources(in, "module", {"box-install.ico", "orange-install.ico", "nsis3-install.ico"}, true),
                     Picture(in, 2, false),
                     CopyOf(kNsisIcons + "modern-install.ico", in + "/modern-install.ico"),
                     Library(in + "/library.icl"),
                     Resources(in, "first", {"arrow-install.ico"}, false),
                     Picture(in, 3, true),
                     CopyOf(kNsisIcons + "llama-grey.ico", other + "/llama-grey.ico"),
                     Picture(in, 4, false),
                     Resources(in, "second", {"classic-install.ico", "nsis-menu.ico"}, false),
                     CopyOf(kNsisIcons + "orange-uninstall.ico", in + "/orange-uninstall.ico"),
                     Picture(in, 5, true),
                     Picture(in, 6, false)};
        made.good.push_back(CopyOf(made.good[2], in + "/setup"));  // a module known by its content
        const std::string broken = Truncated(made.good[1], in + "/broken.png", 80);
        const std::string shortIcon = Truncated(made.good[0], in + "/short.ico", 30);
        const std::string text = in + "/notes.txt";
        std::ofstream(text) << "no icons here\n";
        made.mixed = made.good;
        made.mixed.insert(made.mixed.begin() + 2, broken);
        made.mixed.insert(made.mixed.begin() + 6, text);
        made.mixed.insert(made.mixed.begin() + 9, shortIcon);
        made.mixed.push_back("/no/such/folder/missing.ico");
        made.mixed.insert(made.mixed.end(), made.good.rbegin(), made.good.rend());
        return made;
    }();
    return inputs;
}

// Everything a run shows and writes; files by path below the output folder.
struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
    std::map<std::string, Bytes> files;
};

constexpr const char* kOutput = "@OUT@";  // stands for the output folder in a case's arguments
constexpr const char* kLibrary = "@OUT@/all.icl";

// Runs the command with -j workers into a fresh output folder that already
// holds a file of an exported icon's name, so that free names are searched.
Outcome RunWith(int workers, const std::string& command, const std::vector<std::string>& options,
                const std::vector<std::string>& files) {
    const std::string folder = testpages::TempPath("workers-out");
    fs::remove_all(folder);
    fs::create_directories(folder);
    tools::WriteFile(folder + "/llama-grey.ico", Bytes{'t', 'a', 'k', 'e', 'n'});
    std::vector<std::string> args{command, "-j", std::to_string(workers)};
    for (std::string option : options) {
        if (const auto at = option.find(kOutput); at != std::string::npos) option.replace(at, 5, folder);
        args.push_back(option);
    }
    args.insert(args.end(), files.begin(), files.end());
    const auto r = Cli(args);
    Outcome outcome{r.exitCode, std::string(r.out.begin(), r.out.end()), r.err, {}};
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        outcome.files[name] = entry.is_directory() ? Bytes{} : tools::ReadFile(entry.path().string());
    }
    return outcome;
}

struct Case {
    const char* name;
    std::string command;
    std::vector<std::string> options;
    bool mixed;       // the inputs with failures, else the good ones
    int exitCode;     // of both runs
    size_t minFiles;  // at least this many entries in the output folder afterwards
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CliWorkers : public ::testing::TestWithParam<Case> {};

TEST_P(CliWorkers, SeveralWorkersShowAndWriteWhatOneDoes) {
    const Case& c = GetParam();
    const Inputs& inputs = TheInputs();
    const auto& files = c.mixed ? inputs.mixed : inputs.good;
    const Outcome one = RunWith(1, c.command, c.options, files);
    // The runs must have done something for their sameness to mean anything.
    EXPECT_EQ(one.exitCode, c.exitCode) << one.err;
    EXPECT_GE(one.files.size(), c.minFiles);
    if (c.exitCode != 0) {
        EXPECT_FALSE(one.err.empty());
    }
    // More workers than cores, and more files than their window holds.
    for (int workers : {2, 3, 5}) {
        const Outcome several = RunWith(workers, c.command, c.options, files);
        EXPECT_EQ(several.exitCode, one.exitCode) << workers;
        EXPECT_EQ(several.out, one.out) << workers;
        EXPECT_EQ(several.err, one.err) << workers;
        EXPECT_EQ(several.files.size(), one.files.size()) << workers;
        for (const auto& [name, bytes] : one.files) {
            const auto found = several.files.find(name);
            if (found == several.files.end())
                ADD_FAILURE() << workers << " workers did not write " << name;
            else
                EXPECT_TRUE(found->second == bytes) << workers << " workers wrote other bytes into " << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CliWorkers,
    ::testing::Values(
        Case{"List", "list", {}, true, 1, 1}, Case{"ListJson", "list", {"--json"}, true, 1, 1},
        Case{"Info", "info", {}, true, 1, 1}, Case{"InfoJson", "info", {"--json"}, true, 1, 1},
        Case{"Extract", "extract", {"-o", kOutput}, true, 1, 30},
        Case{"ExtractPng", "extract", {"--format", "png", "-o", kOutput}, true, 1, 100},
        Case{"ExtractLibraries", "extract", {"--format", "icl", "-o", kOutput}, true, 1, 10},
        Case{"ExtractSized", "extract", {"--size", "24x24", "--format", "bmp", "-o", kOutput}, true, 1, 30},
        Case{"Pack", "pack", {"-o", kLibrary}, false, 0, 2},
        Case{"PackSized", "pack", {"--size", "40x40", "-o", kLibrary}, false, 0, 2},
        Case{"PackFails", "pack", {"-o", kLibrary}, true, 1, 1},
        Case{"ExportIcons", "export", {"--format", "ico", "--out", kOutput}, false, 0, 15},
        Case{"ExportLibrary", "export", {"--format", "icl", "--out", kLibrary}, false, 0, 2},
        Case{"ExportFails", "export", {"--format", "ico", "--out", kOutput}, true, 1, 1}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

// The library reader names a module's unnamed groups after the module and
// their place in the list it fills: in a packed library, their place there,
// also for a module known by its content alone (no extension).
TEST(CliWorkerOrder, UnnamedModuleIconsAreNumberedByTheirPlaceInTheWholeLibrary) {
    const std::string in = Folder("numbered");
    const std::string module = Resources(in, "tools", {"box-install.ico", "nsis-menu.ico"}, true);
    const std::vector<std::string> files = {CopyOf(kNsisIcons + "llama-grey.ico", in + "/llama.ico"),
                                            Picture(in, 7, true), module, CopyOf(module, in + "/setup")};
    const std::vector<std::string> expected = {"llama", "picture7", "tools 003", "tools 004", "setup 005", "setup 006"};
    for (const char* workers : {"1", "3"}) {
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"pack", "-o", in + "/packed.icl"},
              std::vector<std::string>{"export", "--format", "icl", "--out", in + "/packed.icl"}}) {
            std::vector<std::string> args = command;
            args.insert(args.end(), {"-j", workers});
            args.insert(args.end(), files.begin(), files.end());
            const auto r = Cli(args);
            ASSERT_EQ(r.exitCode, 0) << r.err;
            IconList list;
            IconLibraryFile reader;
            reader.LoadFromFile(in + "/packed.icl", list);
            std::vector<std::string> names;
            for (int i = 0; i < list.Count(); ++i) names.push_back(list[i].Name());
            EXPECT_EQ(names, expected) << command[0] << " -j " << workers;
        }
    }
}

TEST(CliWorkerCount, BadValuesAreBadUsage) {
    const std::string ico = CopyOf(kNsisIcons + "llama-grey.ico", testpages::TempPath("count.ico"));
    const std::string out = Folder("count-out");
    const std::vector<std::vector<std::string>> commands = {{"list"},
                                                            {"info", "--json"},
                                                            {"extract", "-o", out},
                                                            {"pack", "-o", out + "/p.icl"},
                                                            {"export", "--format", "ico", "--out", out}};
    for (const auto& command : commands) {
        for (const char* bad : {"0", "-1", "257", "99999", "two", "2x", ""}) {
            std::vector<std::string> args = command;
            args.insert(args.end(), {"-j", bad, ico});
            const auto r = Cli(args);
            EXPECT_EQ(r.exitCode, 2) << command[0] << " -j '" << bad << "'";
            EXPECT_EQ(r.err.rfind("tavrin-cli: -j needs a number of files at once from 1 to 256\n", 0), 0u)
                << command[0] << " -j '" << bad << "': " << r.err;
        }
        std::vector<std::string> last = command;
        last.insert(last.end(), {ico, "-j"});  // no value at all
        EXPECT_EQ(Cli(last).exitCode, 2) << command[0];
        // Each command's help names the option.
        const Bytes help = Cli({command[0], "--help"}).out;
        EXPECT_NE(std::string(help.begin(), help.end()).find("-j N"), std::string::npos) << command[0];
    }
    EXPECT_EQ(Cli({"info", "-j", "256", ico}).exitCode, 0);
}

}  // namespace

}  // namespace tavrin
