// Putting icons into Windows programs. The programs are built here, at test
// time, by mingw (gcc, windres, ld), makensis and osslsigncode; pefile,
// icoutils' wrestool and wine judge what the writer made of them.

#include "formats/IconLibraryFile.h"
#include "formats/PeChecksum.h"
#include "formats/PeImage.h"
#include "formats/ProgramIcons.h"
#include "model/IcoFile.h"
#include "model/IconList.h"
#include "platform/Messages.h"

#include "support/Faults.h"
#include "support/IconBuilder.h"
#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <filesystem>
#include <map>

namespace tavrin {

using testpages::Solid;
using Kind = IconGroupTarget::Kind;

namespace {

const std::string kSourceDir = TAVRIN_TEST_SOURCE_DIR;
const std::string kNsisIcons = "/usr/share/nsis/Contrib/Graphics/Icons/";
const std::string kPython = "/usr/bin/python3";  // Debian's, which has python3-pefile

std::string Text(const Bytes& b) { return std::string(b.begin(), b.end()); }
Bytes Of(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The first tool of tools that is not installed; empty when all are.
std::string MissingTool(const std::vector<std::string>& tools) {
    for (const std::string& tool : tools) {
        if (tool == "pefile") {
            if (tools::Run(kPython, {"-c", "import pefile"}).exitCode != 0) return "python3-pefile";
        } else if (QStandardPaths::findExecutable(QString::fromStdString(tool)).isEmpty()) {
            return tool;
        }
    }
    return {};
}

#define REQUIRE_TOOLS(...) \
    if (const std::string missing = MissingTool({__VA_ARGS__}); !missing.empty()) GTEST_SKIP() << "needs " << missing

void Must(const tools::Result& r, const std::string& what) {
    if (r.exitCode != 0) throw std::runtime_error(what + " failed: " + r.err + Text(r.out));
}

std::unique_ptr<Icon> SmallIcon() { return testpages::MakeIcon("small", {Solid(16, 16, 4, 1), Solid(32, 32, 4, 2)}); }

// Too large for the resource section of any of the programs below.
std::unique_ptr<Icon> LargeIcon() {
    return testpages::MakeIcon(
        "large", {Solid(16, 16, 8, 3), Solid(256, 256, 32, 0xFF336699), testpages::Png(256, 256, 0xFF102030)});
}

// --- Programs built for the tests ------------------------------------------------

const char* const kProgramSource =
    "#include <stdio.h>\n"
    "__attribute__((section(\".zdata\"))) volatile int marker = 42;\n"
    "int main(void) { printf(\"tavrin test program %d\\n\", marker); return 7; }\n";

// Two icon groups (one named, one numbered) and resources of other types
// and languages that must come through unchanged.
// clang-format off: a line of the script to a line of code
const std::string kResourceScript = "MAINICON ICON \"" + kNsisIcons +
                                    "modern-install.ico\"\n"
                                    "2 ICON \"" +
                                    kNsisIcons +
                                    "llama-grey.ico\"\n"
                                    "STRINGTABLE { 1, \"a string\" }\n"
                                    "5 RCDATA { \"numbered data\" }\n"
                                    "LANGUAGE 7, 1\n"
                                    "5 RCDATA { \"German data\" }\n"
                                    "NAMED MYTYPE { \"named type\" }\n";
// clang-format on

struct Form {
    std::string target;  // x86_64 or i686
    bool resources = false;
    bool stripped = false;
    bool buildId = false;  // a debug directory, its data in a section before .rsrc
};

// The programs of this test process, each built once in its own folder.
class Programs {
public:
    const std::string& Get(const std::string& name) {
        static const std::map<std::string, Form> kForms = {
            {"x64-icons", {"x86_64", true, false}},          {"x64-icons-stripped", {"x86_64", true, true}},
            {"x64-plain-stripped", {"x86_64", false, true}}, {"i686-icons", {"i686", true, false}},
            {"i686-plain", {"i686", false, false}},          {"x64-build-id", {"x86_64", true, false, true}},
        };
        auto found = built_.find(name);
        if (found == built_.end()) found = built_.emplace(name, Build(name, kForms.at(name))).first;
        return found->second;
    }

    std::string Path(const std::string& name) const {
        return QDir(folder_.path()).filePath(QString::fromStdString(name)).toStdString();
    }

private:
    std::string Build(const std::string& name, const Form& form) {
        const std::string c = Path("program.c"), exe = Path(name + ".exe"), rc = Path("resources.rc"),
                          res = Path(name + ".o");
        tools::WriteFile(c, Of(kProgramSource));
        std::vector<std::string> args = {c, "-o", exe};
        if (form.resources) {
            tools::WriteFile(rc, Of(kResourceScript));
            Must(tools::Run(form.target + "-w64-mingw32-windres", {rc, "-O", "coff", "-o", res}), "windres");
            args.push_back(res);
        }
        if (form.stripped) args.push_back("-s");
        if (form.buildId) args.push_back("-Wl,--build-id");
        Must(tools::Run(form.target + "-w64-mingw32-gcc", args), "gcc");
        return exe;
    }

    QTemporaryDir folder_;
    std::map<std::string, std::string> built_;
};

Programs& Built() {
    static Programs programs;
    return programs;
}

// --- Oracles -----------------------------------------------------------------------

// pe_compare.py's findings on original and changed.
QJsonObject Compare(const std::string& original, const std::string& changed, bool stripped = false) {
    std::vector<std::string> args = {kSourceDir + "/pe_compare.py", original, changed};
    if (stripped) args.push_back("--stripped");
    const auto r = tools::Run(kPython, args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(r.out.data()), qsizetype(r.out.size())))
        .object();
}

// Everything but the icons is as it was; the headers describe the layout.
// Unless the old resources had to keep their room, the file grows by what
// the resource section grew (and the padding of a new section) only.
void ExpectKeptAndConsistent(const QJsonObject& report, bool oldRoomKept = false) {
    EXPECT_EQ(report["old_room_kept"].toBool(), oldRoomKept);
    EXPECT_TRUE(report["old_place_mapped"].toBool());
    if (!oldRoomKept) {
        EXPECT_LE(report["growth"].toInt(), report["resource_growth"].toInt() + report["file_alignment"].toInt())
            << QJsonDocument(report).toJson().toStdString();
    }
    EXPECT_TRUE(report["other_resources_equal"].toBool());
    EXPECT_TRUE(report["sections_kept"].toBool());
    EXPECT_TRUE(report["appended_equal"].toBool());
    EXPECT_TRUE(report["symbols_equal"].toBool());
    EXPECT_TRUE(report["size_of_image_ok"].toBool());
    EXPECT_TRUE(report["initialized_data_ok"].toBool());
    EXPECT_EQ(report["resource_section"].toString(), ".rsrc");
    EXPECT_EQ(report["checksum"].toString(), report["old_checksum_zero"].toBool() ? "zero" : "valid");
    EXPECT_EQ(report["new_warnings"].toArray().size(), 0) << QJsonDocument(report).toJson().toStdString();
}

// The group as wrestool rebuilds it from the group directory and the images
// holds exactly the icon's pages.
void ExpectWrestoolGroup(const std::string& program, const std::string& label, const Icon& icon) {
    const auto r = tools::Run("wrestool", {"-x", "--type=14", "--name=" + label, program});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    Icon extracted;
    ASSERT_NO_THROW(ReadIcoStream(r.out, extracted));
    ASSERT_EQ(extracted.PageCount(), icon.PageCount());
    for (int p = 0; p < icon.PageCount(); ++p)
        EXPECT_EQ(extracted.Page(static_cast<uint16_t>(p)), icon.Page(static_cast<uint16_t>(p))) << "page " << p;
}

// The names wrestool lists for a resource type, in order.
std::vector<std::string> WrestoolNames(const std::string& program, int type) {
    const auto r = tools::Run("wrestool", {"-l", "--type=" + std::to_string(type), program});
    std::vector<std::string> names;
    const std::string out = Text(r.out);
    for (size_t at = out.find("--name="); at != std::string::npos; at = out.find("--name=", at + 1)) {
        const size_t start = at + 7;
        std::string name = out.substr(start, out.find_first_of(" \n", start) - start);
        if (name.size() >= 2 && name.front() == '\'') name = name.substr(1, name.size() - 2);  // a string name
        names.push_back(name);
    }
    return names;
}

size_t PageTotal(const std::vector<ProgramIconGroup>& groups) {
    size_t total = 0;
    for (const auto& g : groups) total += g.pages.size();
    return total;
}

// The images of a program are exactly those its groups name: none left
// behind by the replaced group, none missing.
void ExpectNoStrayImages(const std::string& program) {
    const auto groups = ListProgramIconGroups(tools::ReadFile(program));
    EXPECT_EQ(WrestoolNames(program, 3).size(), PageTotal(groups));
}

const ProgramIconGroup* GroupLabelled(const std::vector<ProgramIconGroup>& groups, const std::string& label) {
    for (const auto& g : groups)
        if (g.label == label) return &g;
    return nullptr;
}

struct WineRun {
    int exitCode;
    std::string out;
};

// A wine prefix of its own. The wine server outlives the programs it ran
// and writes the registry on its way out: it is stopped before the folder
// goes.
class WinePrefix {
public:
    WinePrefix() {
        qputenv("WINEPREFIX", folder_.path().toUtf8());
        qputenv("WINEDEBUG", "-all");
    }
    ~WinePrefix() {
        tools::Run("wineserver", {"-k"});
        tools::Run("wineserver", {"-w"});
    }
    WinePrefix(const WinePrefix&) = delete;
    WinePrefix& operator=(const WinePrefix&) = delete;

    WineRun Run(const std::string& program) const {
        const auto r = tools::Run("wine", {program});
        return {r.exitCode, Text(r.out)};
    }

private:
    QTemporaryDir folder_;
};

// The program with the 32-bit value at offset replaced.
Bytes Patched(Bytes program, uint64_t offset, uint32_t value) {
    PutU32At(&program[offset], value);
    return program;
}

Bytes PutIntoFile(const std::string& program, const std::string& out, const Icon& icon, const IconGroupTarget& target,
                  PutIconResult& result, SignaturePolicy policy = SignaturePolicy::Refuse) {
    result = PutIconIntoProgramFile(program, out, icon, target, policy);
    return tools::ReadFile(out);
}

}  // namespace

// --- Putting an icon in: every other part of the program stays --------------------

struct PutCase {
    const char* program;
    IconGroupTarget target;
    bool large;
    const char* label;
    bool added;
    bool moved;
};

void PrintTo(const PutCase& c, std::ostream* os) { *os << c.program << " -> group " << c.label; }

class PutIntoBuiltProgram : public ::testing::TestWithParam<PutCase> {};

TEST_P(PutIntoBuiltProgram, ReplacesOrAddsTheGroupAndKeepsTheRest) {
    REQUIRE_TOOLS("x86_64-w64-mingw32-gcc", "i686-w64-mingw32-gcc", "x86_64-w64-mingw32-windres",
                  "i686-w64-mingw32-windres", "wrestool", "pefile");
    const PutCase& c = GetParam();
    const std::string original = Built().Get(c.program);
    const std::string changed = testpages::TempPath(std::string(c.program) + "-changed.exe");
    const auto icon = c.large ? LargeIcon() : SmallIcon();
    const auto before = ListProgramIconGroups(tools::ReadFile(original));

    PutIconResult result;
    const Bytes out = PutIntoFile(original, changed, *icon, c.target, result);
    EXPECT_EQ(result.groupLabel, c.label);
    EXPECT_EQ(result.added, c.added);
    EXPECT_EQ(result.movedToNewSection, c.moved);
    EXPECT_FALSE(result.signatureStripped);

    const QJsonObject report = Compare(original, changed);
    ExpectKeptAndConsistent(report);
    EXPECT_EQ(report["added_sections"].toArray().size(), c.moved ? 1 : 0);
    ExpectWrestoolGroup(changed, c.label, *icon);
    ExpectNoStrayImages(changed);

    // The other groups are listed as before, the changed one with the icon's pages.
    const auto after = ListProgramIconGroups(out);
    EXPECT_EQ(after.size(), before.size() + (c.added ? 1 : 0));
    for (const auto& group : before) {
        const ProgramIconGroup* now = GroupLabelled(after, group.label);
        ASSERT_NE(now, nullptr) << group.label;
        if (group.label != c.label) {
            EXPECT_EQ(now->pages, group.pages) << group.label;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, PutIntoBuiltProgram,
                         ::testing::Values(
                             // .rsrc is followed by .reloc and debug sections: a small icon fits in place.
                             PutCase{"x64-icons", {}, false, "MAINICON", false, false},
                             // A large one goes to a new last section; the symbol table moves behind it.
                             PutCase{"x64-icons", {Kind::Id, 2, {}}, true, "2", false, true},
                             PutCase{"x64-icons-stripped", {Kind::Name, 0, "mainicon"}, true, "MAINICON", false, true},
                             // Added pages outgrow the slack of a section padded to the file alignment.
                             PutCase{"x64-icons", {Kind::Add, 0, {}}, false, "1", true, true},
                             PutCase{"i686-icons", {Kind::Id, 2, {}}, false, "2", false, false},
                             // No resources at all: the group and the resource section are new.
                             PutCase{"x64-plain-stripped", {}, false, "1", true, true},
                             PutCase{"i686-plain", {Kind::Add, 0, {}}, true, "1", true, true}),
                         [](const auto& param) { return "Case" + std::to_string(param.index); });

// Replaced group 1 named images 1 and 2; group 2 names 2 and 3. Image 1 goes,
// 2 stays for group 2, and the new images take IDs nothing uses.
TEST(ProgramIcons, DropsOnlyImagesNoOtherGroupNames) {
    REQUIRE_TOOLS("x86_64-w64-mingw32-windres", "x86_64-w64-mingw32-ld", "wrestool", "pefile");
    const Bytes p1 = Solid(16, 16, 4, 5), p2 = Solid(32, 32, 8, 6), p3 = Solid(48, 48, 32, 0xFF010203);
    const auto group = [](const std::vector<std::pair<uint16_t, const Bytes*>>& images) {
        Bytes g = {0, 0, 1, 0, static_cast<uint8_t>(images.size()), 0};
        for (const auto& [id, page] : images) {
            const Bytes entry = {0, 0, 0, 0, 1, 0, 4, 0};
            g.insert(g.end(), entry.begin(), entry.end());
            PutU32(g, static_cast<uint32_t>(page->size()));
            PutU16(g, id);
        }
        return g;
    };
    std::string script;
    const std::vector<std::pair<std::string, Bytes>> files = {{"1 3", p1},
                                                              {"2 3", p2},
                                                              {"3 3", p3},
                                                              {"1 14", group({{1, &p1}, {2, &p2}})},
                                                              {"2 14", group({{2, &p2}, {3, &p3}})}};
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string bin = testpages::TempPath("shared" + std::to_string(i) + ".bin");
        tools::WriteFile(bin, files[i].second);
        script += files[i].first + " \"" + bin + "\"\n";
    }
    script += "7 RCDATA { \"kept\" }\n";
    const std::string rc = testpages::TempPath("shared.rc"), res = testpages::TempPath("shared.res"),
                      dll = testpages::TempPath("shared.dll"), changed = testpages::TempPath("shared-changed.dll");
    tools::WriteFile(rc, Of(script));
    Must(tools::Run("x86_64-w64-mingw32-windres", {rc, "-O", "coff", "-o", res}), "windres");
    Must(tools::Run("x86_64-w64-mingw32-ld", {"--dll", "-e", "0", "-o", dll, res}), "ld");

    const auto icon = SmallIcon();
    PutIconResult result;
    PutIntoFile(dll, changed, *icon, {}, result);
    EXPECT_EQ(result.groupLabel, "1");
    EXPECT_EQ(WrestoolNames(changed, 3), (std::vector<std::string>{"2", "3", "4", "5"}));
    ExpectWrestoolGroup(changed, "1", *icon);
    ExpectWrestoolGroup(changed, "2", *testpages::MakeIcon("", {p2, p3}));
    ExpectKeptAndConsistent(Compare(dll, changed));

    // A second group, added: the lowest free group ID; its pages take the
    // first run of free IDs long enough for them.
    PutIntoFile(changed, changed, *icon, {Kind::Add, 0, {}}, result);
    EXPECT_EQ(result.groupLabel, "3");
    EXPECT_EQ(WrestoolNames(changed, 14), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(WrestoolNames(changed, 3), (std::vector<std::string>{"2", "3", "4", "5", "6", "7"}));
    ExpectWrestoolGroup(changed, "3", *icon);
}

TEST(ProgramIcons, ListsGroupsAsWrestoolExtractsThem) {
    REQUIRE_TOOLS("x86_64-w64-mingw32-gcc", "x86_64-w64-mingw32-windres", "wrestool");
    const std::string program = Built().Get("x64-icons");
    const auto groups = ListProgramIconGroups(tools::ReadFile(program));
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(WrestoolNames(program, 14), (std::vector<std::string>{groups[0].label, groups[1].label}));
    EXPECT_EQ(groups[0].target.kind, Kind::Name);
    EXPECT_EQ(groups[0].target.name, "MAINICON");
    EXPECT_EQ(groups[1].target.kind, Kind::Id);
    EXPECT_EQ(groups[1].target.id, 2);
    for (const auto& group : groups) {
        EXPECT_EQ(group.language, 0x409);  // windres's default
        ExpectWrestoolGroup(program, group.label, *testpages::MakeIcon("", group.pages));
    }
    EXPECT_TRUE(ListProgramIconGroups(tools::ReadFile(Built().Get("x64-plain-stripped"))).empty());
}

// Our own library file is a PE module too: its only section grows in place.
TEST(ProgramIcons, IconLibraryGrowsItsOnlySection) {
    REQUIRE_TOOLS("wrestool", "pefile");
    IconList list;
    list.Add(testpages::MakeIcon("First", {Solid(16, 16, 4)}));
    list.Add(testpages::MakeIcon("Second", {Solid(32, 32, 8, 9)}));
    const std::string icl = testpages::TempPath("grow.icl"), changed = testpages::TempPath("grow-changed.icl");
    IconLibraryFile writer;
    writer.SaveToFile(icl, list);

    const auto icon = LargeIcon();
    PutIconResult result;
    PutIntoFile(icl, changed, *icon, {}, result);
    EXPECT_FALSE(result.movedToNewSection);
    const QJsonObject report = Compare(icl, changed);
    ExpectKeptAndConsistent(report);
    EXPECT_EQ(report["other_resource_count"].toInt(), 1);  // the name table
    ExpectWrestoolGroup(changed, "1", *icon);

    IconList back;
    IconLibraryFile reader;
    reader.LoadFromFile(changed, back);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_TRUE(back[0].SameAs(*icon));
    EXPECT_TRUE(back[1].SameAs(list[1]));
    EXPECT_EQ(back[1].Name(), "Second");
}

// The checksums ld wrote into the programs it linked, and pefile's of the
// program with bytes appended: one, so that the last byte counts as a word
// of its own, and some hundred kilobytes of 0xFF (large files are summed in
// blocks, and all-ones words carry the most).
TEST(ProgramIcons, ChecksumAgreesWithTheLinkerAndPefile) {
    REQUIRE_TOOLS("x86_64-w64-mingw32-gcc", "i686-w64-mingw32-gcc", "pefile");
    for (const char* name : {"x64-plain-stripped", "i686-plain"}) {
        const Bytes program = tools::ReadFile(Built().Get(name));
        const PeImage image(program);
        ASSERT_NE(image.CheckSum(), 0u) << name;
        EXPECT_EQ(PeChecksum(program, image.CheckSumAt()), image.CheckSum()) << name;
    }
    const struct {
        size_t count;
        uint8_t value;
    } appendedCases[] = {{1, 0xA5}, {300001, 0xFF}};
    for (const auto& appended : appendedCases) {
        Bytes longer = tools::ReadFile(Built().Get("i686-plain"));
        longer.insert(longer.end(), appended.count, appended.value);
        const std::string path = testpages::TempPath("appended.exe");
        tools::WriteFile(path, longer);
        const auto r =
            tools::Run(kPython, {"-c", "import pefile, sys; print(pefile.PE(sys.argv[1]).generate_checksum())", path});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(std::to_string(PeChecksum(longer, PeImage(longer).CheckSumAt())) + "\n", Text(r.out))
            << appended.count;
    }
}

// When the resources move to a new last section, the old section's bytes
// leave the file: the raw data behind it moves down, and nothing that
// points at it goes stale. A debug entry whose data lies behind the
// resources pins that data to its place: there the old room stays.
TEST(ProgramIcons, OldResourcesLeaveTheFileUnlessDataBehindIsPinned) {
    REQUIRE_TOOLS("x86_64-w64-mingw32-gcc", "x86_64-w64-mingw32-windres", "wrestool", "pefile");
    const std::string original = Built().Get("x64-build-id");
    const Bytes program = tools::ReadFile(original);
    const PeImage image(program);
    const DataDirectory debug = image.Directory(6);
    const PeSection* holder = image.SectionAt(debug.address);
    ASSERT_NE(holder, nullptr);
    const uint64_t debugEntry = holder->pointerToRawData + (debug.address - holder->virtualAddress);
    const auto reloc = std::find_if(image.Sections().begin(), image.Sections().end(),
                                    [](const PeSection& s) { return s.Named(".reloc"); });
    ASSERT_NE(reloc, image.Sections().end());
    const std::string pinned = testpages::TempPath("pinned.exe");
    tools::WriteFile(pinned, Patched(program, debugEntry + 24, reloc->pointerToRawData));

    const auto icon = LargeIcon();
    for (const auto& [path, roomKept] : {std::pair{original, false}, std::pair{pinned, true}}) {
        SCOPED_TRACE(path);
        const std::string changed = testpages::TempPath("moved.exe");
        PutIconResult result;
        PutIntoFile(path, changed, *icon, {Kind::Id, 2, {}}, result);
        EXPECT_TRUE(result.movedToNewSection);
        const QJsonObject report = Compare(path, changed);
        ExpectKeptAndConsistent(report, roomKept);
        EXPECT_TRUE(report["debug_equal"].toBool());
        EXPECT_TRUE(report["has_symbols"].toBool());
        ExpectWrestoolGroup(changed, "2", *icon);
        ExpectNoStrayImages(changed);
    }
}

// --- Appended data and signatures ---------------------------------------------------

TEST(ProgramIcons, InstallerKeepsItsAppendedDataByteForByte) {
    REQUIRE_TOOLS("makensis", "wrestool", "pefile");
    const std::string nsi = testpages::TempPath("setup.nsi"), setup = testpages::TempPath("setup.exe"),
                      changed = testpages::TempPath("setup-changed.exe"), payload = testpages::TempPath("payload.txt");
    tools::WriteFile(payload, Of("installed by the test\n"));
    tools::WriteFile(nsi, Of("OutFile \"" + setup +
                             "\"\nName \"Tavrin test\"\nRequestExecutionLevel user\n"
                             "SilentInstall silent\nInstallDir \"$TEMP\\tavrin\"\n"
                             "Section\nSetOutPath $INSTDIR\nFile \"" +
                             payload + "\"\nSectionEnd\n"));
    Must(tools::Run("makensis", {"-V1", nsi}), "makensis");

    const auto icon = LargeIcon();
    PutIconResult result;
    PutIntoFile(setup, changed, *icon, {}, result);
    const QJsonObject report = Compare(setup, changed);
    EXPECT_GT(report["appended_size"].toInt(), 0);
    ExpectKeptAndConsistent(report);
    ExpectWrestoolGroup(changed, result.groupLabel, *icon);
}

TEST(ProgramIcons, SignedProgramRefusedUnlessTheSignatureIsStripped) {
    REQUIRE_TOOLS("x86_64-w64-mingw32-gcc", "x86_64-w64-mingw32-windres", "openssl", "osslsigncode", "pefile",
                  "wrestool");
    const std::string key = testpages::TempPath("key.pem"), cert = testpages::TempPath("cert.pem"),
                      signedProgram = testpages::TempPath("signed.exe"), changed = testpages::TempPath("unsigned.exe");
    Must(tools::Run("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-keyout", key, "-out", cert, "-days", "2",
                                "-nodes", "-subj", "/CN=Tavrin test"}),
         "openssl");
    Must(tools::Run("osslsigncode", {"sign", "-certs", cert, "-key", key, "-in", Built().Get("x64-icons-stripped"),
                                     "-out", signedProgram}),
         "osslsigncode");
    const Bytes original = tools::ReadFile(signedProgram);

    const auto icon = SmallIcon();
    PutIconResult result;
    try {
        PutIntoFile(signedProgram, signedProgram, *icon, {}, result);
        ADD_FAILURE() << "a signed program was changed";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("--signature strip"), std::string::npos) << e.what();
    }
    EXPECT_EQ(tools::ReadFile(signedProgram), original);

    PutIntoFile(signedProgram, changed, *icon, {}, result, SignaturePolicy::Strip);
    EXPECT_TRUE(result.signatureStripped);
    const QJsonObject report = Compare(signedProgram, changed, true);
    EXPECT_EQ(report["certificate_size"].toInt(), 0);
    ExpectKeptAndConsistent(report);
    ExpectWrestoolGroup(changed, "MAINICON", *icon);
}

// The changed programs still load and run as the originals did.
TEST(ProgramIcons, ChangedProgramsRunAsBefore) {
    REQUIRE_TOOLS("x86_64-w64-mingw32-gcc", "x86_64-w64-mingw32-windres", "wine", "wineserver");
    struct Case {
        const char* program;
        IconGroupTarget target;
        bool large;
    };
    const Case cases[] = {
        {"x64-icons", {}, false},                // in place
        {"x64-icons", {Kind::Id, 2, {}}, true},  // a new section after the debug sections
        {"x64-plain-stripped", {}, true},        // a resource section where there was none
    };
    const WinePrefix wine;
    const WineRun expected = wine.Run(Built().Get("x64-icons"));
    ASSERT_EQ(expected.exitCode, 7) << expected.out;
    ASSERT_NE(expected.out.find("tavrin test program 42"), std::string::npos) << expected.out;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        const std::string changed =
            testpages::TempPath(std::string("run-") + c.program + (c.large ? "-l" : "-s") + ".exe");
        PutIconResult result;
        PutIntoFile(Built().Get(c.program), changed, *(c.large ? LargeIcon() : SmallIcon()), c.target, result);
        const WineRun run = wine.Run(changed);
        EXPECT_EQ(run.exitCode, expected.exitCode);
        EXPECT_EQ(run.out, expected.out);
    }
}

// --- Trees the fuzzer made --------------------------------------------------------------

// Two programs of one .rsrc section: one whose tree ends in an empty
// resource of type 301, one whose types are out of order (an unknown type
// 768 before the icons' type, and no group). The program written keeps
// every other resource, and our reader, the library reader, wrestool and
// pefile all walk it and find the group put in.
TEST(ProgramIcons, FuzzedTreesAreWrittenSoThatEveryReaderWalksThem) {
    REQUIRE_TOOLS("wrestool", "pefile");
    for (const std::string name : {"set-icon-damaged-tree.exe", "set-icon-group-unreadable.exe"}) {
        SCOPED_TRACE(name);
        const std::string original = kSourceDir + "/data/" + name, changed = testpages::TempPath("fuzzed-" + name);
        const auto icon = SmallIcon();
        PutIconResult result;
        const Bytes out = PutIntoFile(original, changed, *icon, {}, result);

        const auto listed = tools::Run("wrestool", {"-l", changed});
        EXPECT_EQ(listed.exitCode, 0);
        EXPECT_EQ(listed.err, "");
        EXPECT_EQ(WrestoolNames(changed, 301), (std::vector<std::string>{"1"}));
        ExpectKeptAndConsistent(Compare(original, changed));
        ExpectWrestoolGroup(changed, result.groupLabel, *icon);

        std::vector<ProgramIconGroup> groups;
        ASSERT_NO_THROW(groups = ListProgramIconGroups(out));
        const ProgramIconGroup* group = GroupLabelled(groups, result.groupLabel);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->pages, (std::vector<Bytes>{icon->Page(0), icon->Page(1)}));

        IconList list;
        IconLibraryFile reader;
        reader.LoadFromFile(changed, list);
        bool found = false;
        for (int i = 0; i < list.Count(); ++i) found = found || list[i].SameAs(*icon);
        EXPECT_TRUE(found);
    }
}

// --- Refusals: a message, and the file as it was --------------------------------------

namespace {

Bytes Seed(const std::string& corpus, const std::string& name) {
    return tools::ReadFile(kSourceDir + "/../../fuzz/corpus/" + corpus + "/seed-" + name);
}

uint32_t U32(const Bytes& b, uint64_t at) { return ByteReader(b).U32(at); }

// Where the section headers begin and end.
uint64_t SectionTable(const Bytes& program) {
    const uint32_t pe = U32(program, 0x3C);
    return pe + 24 + ByteReader(program).U16(pe + 20);
}

uint64_t SectionTableEnd(const Bytes& program) {
    return SectionTable(program) + 40 * uint64_t(ByteReader(program).U16(U32(program, 0x3C) + 6));
}

}  // namespace

TEST(ProgramIcons, RefusesWhatItCannotChangeAndLeavesTheFile) {
    REQUIRE_TOOLS("x86_64-w64-mingw32-gcc", "x86_64-w64-mingw32-windres");
    const Bytes program = tools::ReadFile(Built().Get("x64-icons-stripped"));
    const uint64_t table = SectionTable(program);
    // The 40 bytes after the section table in use (old linkers put bound
    // imports there): no room for a new section header.
    Bytes headersFull = program;
    const auto tableEnd = headersFull.begin() + static_cast<ptrdiff_t>(SectionTableEnd(program));
    std::fill(tableEnd, tableEnd + 40, 0xCC);
    Icon noPages;

    struct Case {
        const char* what;
        Bytes file;
        std::string message;
        IconGroupTarget target = {};
        const Icon* icon = nullptr;
    };
    const auto small = SmallIcon();
    const auto large = LargeIcon();
    const std::vector<Case> cases = {
        {"not a program", Of("just some text, not an MZ header at all"), msg::kProgramNotPe},
        {"an icon file", testpages::Ico({Solid(16, 16, 4)}), msg::kProgramNotPe},
        {"16-bit library", Seed("fuzz_ne", "good-one-icon.icl"), msg::kProgram16Bit},
        {"cut in half", Bytes(program.begin(), program.begin() + static_cast<ptrdiff_t>(program.size() / 2)),
         msg::kProgramCutShort},
        {"headers only", Bytes(program.begin(), program.begin() + static_cast<ptrdiff_t>(table)),
         msg::kProgramCutShort},
        {"sections overlap", Patched(program, table + 40 + 20, U32(program, table + 20)), msg::kProgramSectionsOverlap},
        {"headers full", headersFull, msg::kProgramNoRoomForSection, {}, large.get()},
        {"no such group ID", program, msg::ProgramHasNoIconGroup("99"), {Kind::Id, 99, {}}},
        {"no such group name", program, msg::ProgramHasNoIconGroup("NOPE"), {Kind::Name, 0, "NOPE"}},
        {"icon without pages", program, msg::kIconHasNoImages, {}, &noPages},
        {"section count 65535", Seed("fuzz_pe", "section-count-65535.dll"), msg::kProgramCutShort},
        {"lfanew past the end", Seed("fuzz_pe", "lfanew-past-end.dll"), msg::kProgramNotPe},
        {"raw data past the end", Seed("fuzz_pe", "raw-pointer-past-end.dll"), msg::kProgramCutShort},
        {"directory loops", Seed("fuzz_pe", "directory-points-to-itself.dll"), msg::kProgramResourcesDamaged},
        {"four levels", Seed("fuzz_pe", "nested-four-levels.dll"), msg::kProgramResourcesDamaged},
        {"entries past the end", Seed("fuzz_pe", "entries-past-end.dll"), msg::kProgramResourcesDamaged},
        {"missing image", Seed("fuzz_pe", "group-names-missing-id.dll"), msg::ProgramGroupMissingImage("1", 77)},
        {"file alignment 64 MiB", Seed("fuzz_set_icon", "file-alignment-64mib.exe"), msg::kProgramHeadersDamaged},
        // A second table of icon groups, one of whose directories claims 104
        // images in 34 bytes; new images would have brought it to life.
        {"icon groups listed twice", Seed("fuzz_set_icon", "icon-groups-listed-twice.exe"),
         msg::kProgramResourcesDamaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.file.empty());
        QTemporaryDir folder;
        const std::string path = QDir(folder.path()).filePath("program.exe").toStdString();
        tools::WriteFile(path, c.file);
        try {
            PutIconIntoProgramFile(path, path, c.icon ? *c.icon : *small, c.target, SignaturePolicy::Strip);
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_EQ(tools::ReadFile(path), c.file);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
}

// A disk that fills up, a folder that takes no files: the program stays as
// it was and no temporary file is left.
TEST(ProgramIcons, FailedWriteKeepsTheProgram) {
    REQUIRE_TOOLS("x86_64-w64-mingw32-gcc", "x86_64-w64-mingw32-windres");
    QTemporaryDir folder;
    const std::string path = QDir(folder.path()).filePath("program.exe").toStdString();
    tools::WriteFile(path, tools::ReadFile(Built().Get("x64-icons-stripped")));
    const Bytes original = tools::ReadFile(path);
    const auto icon = LargeIcon();
    const auto onlyTheProgram = [&] { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size() == 1; };
    {
        faults::FileSizeLimit limit(original.size() / 2);
        EXPECT_THROW(PutIconIntoProgramFile(path, path, *icon, {}, SignaturePolicy::Refuse), FileError);
    }
    EXPECT_EQ(tools::ReadFile(path), original);
    EXPECT_TRUE(onlyTheProgram());
    {
        faults::ReadOnlyFolder readOnly(folder.path().toStdString());
        if (readOnly.Works()) {
            EXPECT_THROW(PutIconIntoProgramFile(path, path, *icon, {}, SignaturePolicy::Refuse), FileError);
        }
    }
    EXPECT_EQ(tools::ReadFile(path), original);
    EXPECT_TRUE(onlyTheProgram());
    EXPECT_THROW(PutIconIntoProgramFile(path + ".missing", path, *icon, {}, SignaturePolicy::Refuse), FileError);

    // And with room to write, the program is replaced, keeping its mode.
    QFile::setPermissions(QString::fromStdString(path),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    PutIconIntoProgramFile(path, path, *icon, {}, SignaturePolicy::Refuse);
    EXPECT_NE(tools::ReadFile(path), original);
    EXPECT_TRUE(QFileInfo(QString::fromStdString(path)).permissions() & QFileDevice::ExeOwner);
    EXPECT_TRUE(onlyTheProgram());
}

}  // namespace tavrin
