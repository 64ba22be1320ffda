// Windows cursor schemes: the .inf spellings cursor packs use, in their
// encodings, give each role its file; a folder's files are found whatever
// their case and the ones it lacks are named by role; system cursor IDs of
// a module give their roles.

#include "formats/CursorScheme.h"

#include "platform/Messages.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include <filesystem>
#include <set>
#include <sstream>

namespace tavrin {

namespace {

using Files = std::map<CursorRole, std::string>;

// A scheme as cursor packs ship it: [Strings] substitutions, a quoted list
// with empty places (precision, handwriting and alternate select left
// out), an unquoted string, a comment, a name outside ASCII.
const char* const kSchemeInf =
    "[Version]\n"
    "signature=\"$CHICAGO$\"\n"
    "\n"
    "[DefaultInstall]\n"
    "CopyFiles = Scheme.Cur\n"
    "AddReg    = Scheme.Reg   ; the registry lines\n"
    "\n"
    "[Scheme.Reg]\n"
    "HKCU,\"Control Panel\\Cursors\\Schemes\",\"%SCHEME_NAME%\",,\"%10%\\%CUR_DIR%\\%pointer%,%10%\\%CUR_DIR%\\%help%,"
    "%10%\\%CUR_DIR%\\%work%,%10%\\%CUR_DIR%\\%busy%,,%10%\\%CUR_DIR%\\%text%,,%10%\\%CUR_DIR%\\%unavailable%,"
    "%10%\\%CUR_DIR%\\%vert%,%10%\\%CUR_DIR%\\%horz%,%10%\\%CUR_DIR%\\%dgn1%,%10%\\%CUR_DIR%\\%dgn2%,"
    "%10%\\%CUR_DIR%\\%move%,,%10%\\%CUR_DIR%\\%link%\"\n"
    "\n"
    "[Strings]\n"
    "CUR_DIR       = \"Cursors\\Fjord\"\n"
    "SCHEME_NAME   = \"Fjord Caf\xc3\xa9\"\n"
    "pointer       = \"Normal Select.cur\"\n"
    "help          = help.cur\n"
    "work          = \"working.ani\"\n"
    "busy          = \"busy.ani\"\n"
    "text          = \"text;select.cur\"\n"
    "unavailable   = \"no.cur\"\n"
    "vert          = \"vert.cur\"\n"
    "horz          = \"horz.cur\"\n"
    "dgn1          = \"dgn1.cur\"\n"
    "dgn2          = \"dgn2.cur\"\n"
    "move          = \"move.cur\"\n"
    "link          = \"link.cur\"\n";

// The expected result for kSchemeInf. A role's position in the scheme list fixes which role it is,
// and the three empty places produce no entry, so 15 places give 12 roles. The ';' inside the
// quoted "text;select.cur" belongs to the name and does not start a comment.
const Files kSchemeFiles{
    {CursorRole::Arrow, "Normal Select.cur"}, {CursorRole::Help, "help.cur"},
    {CursorRole::AppStarting, "working.ani"}, {CursorRole::Wait, "busy.ani"},
    {CursorRole::IBeam, "text;select.cur"},   {CursorRole::No, "no.cur"},
    {CursorRole::SizeNS, "vert.cur"},         {CursorRole::SizeWE, "horz.cur"},
    {CursorRole::SizeNWSE, "dgn1.cur"},       {CursorRole::SizeNESW, "dgn2.cur"},
    {CursorRole::SizeAll, "move.cur"},        {CursorRole::Hand, "link.cur"},
};

// Turns each '\n' into the given ending, so the same text can test LF, CRLF and CR files.
std::string WithLineEnds(const std::string& text, const std::string& end) {
    std::string out;
    for (const char c : text) out += c == '\n' ? end : std::string(1, c);
    return out;
}

// Converts the text to UTF-16 code units through QString, optionally adds U+FEFF in front, and
// writes each unit in the chosen byte order. For example, 'A' is 41 00 little-endian and 00 41
// big-endian.
Bytes Utf16(const std::string& utf8, bool bigEndian, bool mark) {
    Bytes out;
    std::u16string units = QString::fromStdString(utf8).toStdU16String();
    if (mark) units.insert(units.begin(), u'\xfeff');
    for (const char16_t unit : units) {
        const auto lo = static_cast<uint8_t>(unit & 0xff);
        const auto hi = static_cast<uint8_t>(unit >> 8);
        out.push_back(bigEndian ? hi : lo);
        out.push_back(bigEndian ? lo : hi);
    }
    return out;
}

// Keeps the low byte of each UTF-16 unit. This matches Windows-1252 for the é here (U+00E9 becomes
// 0xE9).
Bytes Windows1252(const std::string& utf8) {
    Bytes out;
    for (const QChar c : QString::fromStdString(utf8)) out.push_back(static_cast<uint8_t>(c.unicode()));
    return out;
}

Bytes Plain(const std::string& text) { return Bytes(text.begin(), text.end()); }

struct Spelling {
    const char* what;
    Bytes bytes;
};

// Each Spelling is the same scheme in a different encoding or with different line endings.
class SchemeSpelling : public testing::TestWithParam<Spelling> {};

// Every spelling must give the same UTF-8 name and the same twelve role files.
TEST_P(SchemeSpelling, GivesEveryListedRoleItsFile) {
    const CursorSchemeInf scheme = ParseCursorSchemeInf(GetParam().bytes);
    EXPECT_EQ(scheme.name, "Fjord Caf\xc3\xa9");
    EXPECT_EQ(scheme.files, kSchemeFiles);
}

// The lambda names each instance after its what field, so the names must stay valid test names.
INSTANTIATE_TEST_SUITE_P(
    Encodings, SchemeSpelling,
    testing::Values(Spelling{"Utf8Lf", Plain(kSchemeInf)},
                    Spelling{"Utf8BomCrLf", Plain("\xef\xbb\xbf" + WithLineEnds(kSchemeInf, "\r\n"))},
                    Spelling{"Windows1252CrLf", Windows1252(WithLineEnds(kSchemeInf, "\r\n"))},
                    Spelling{"Windows1252Cr", Windows1252(WithLineEnds(kSchemeInf, "\r"))},
                    Spelling{"Utf16LeBomCrLf", Utf16(WithLineEnds(kSchemeInf, "\r\n"), false, true)},
                    Spelling{"Utf16LeNoBom", Utf16(kSchemeInf, false, false)},
                    Spelling{"Utf16BeBom", Utf16(kSchemeInf, true, true)}),
    [](const testing::TestParamInfo<Spelling>& spelling) { return std::string(spelling.param.what); });

TEST(CursorScheme, RoleLinesAndRoleStringsNameFilesToo) {
    // One registry line per role; the scheme's list, where there is one, wins.
    const CursorSchemeInf lines = ParseCursorSchemeInf(
        Plain("[Wreg]\r\n"
              "HKCU,\"Control Panel\\Cursors\",,0x00020000,\"%SCHEME_NAME%\"\r\n"
              "HKCU,\"Control Panel\\Cursors\",Arrow,0x00020000,\"%10%\\Cursors\\%pointer%\"\r\n"
              "HKEY_CURRENT_USER,\"Control Panel\\Cursors\",wait,0x00020000,%10%\\Cursors\\busy.ani\r\n"
              "HKCU,\"Control Panel\\Cursors\",Scheme Source,0x00010001,2\r\n"
              "HKLM,\"Control Panel\\Cursors\",Hand,,\"hand.cur\"\r\n"
              "[Strings]\r\nSCHEME_NAME=Plain\r\npointer=arrow.cur\r\n"));
    // The name comes from the line with an empty value name.
    EXPECT_EQ(lines.name, "Plain");
    // Only Arrow and Wait appear: "Scheme Source" is not a role, and the Hand line under HKLM
    // gives nothing.
    EXPECT_EQ(lines.files, (Files{{CursorRole::Arrow, "arrow.cur"}, {CursorRole::Wait, "busy.ani"}}));

    // With no list or registry lines at all, [Strings] keys that are role names give the files;
    // Person counts as a role, and foo is ignored.
    const CursorSchemeInf strings =
        ParseCursorSchemeInf(Plain("[Strings]\nSCHEME_NAME = \"Only strings\"\nArrow = \"a.cur\"\nIBeam = "
                                   "beam.cur\nPerson = p.cur\nfoo = x.cur\n"));
    EXPECT_EQ(strings.name, "Only strings");
    EXPECT_EQ(strings.files,
              (Files{{CursorRole::Arrow, "a.cur"}, {CursorRole::IBeam, "beam.cur"}, {CursorRole::Person, "p.cur"}}));
}

TEST(CursorScheme, FilesWithoutAnyRoleAreNoScheme) {
    // Each input has no role at all: an empty file, a copy list only, a list of empty places,
    // self-referring strings, and a UTF-16 little-endian mark followed by a code unit that cannot
    // stand alone.
    for (const Bytes& bytes :
         {Plain(""), Plain("[Version]\nsignature=$CHICAGO$\n[Scheme.Cur]\narrow.cur\n"),
          Plain("[Scheme.Reg]\nHKCU,\"Control Panel\\Cursors\\Schemes\",\"x\",,\",,,\"\n"),
          // References that refer to each other are replaced once, never looped.
          Plain("[Scheme.Reg]\nHKCU,\"Control Panel\\Cursors\\Schemes\",\"x\",,\"%a%\\\"\n[Strings]\na=%b%\nb=%a%\n"),
          Bytes{0xff, 0xfe, 0x00, 0xd8}}) {
        // The inner catch checks the message and then rethrows, so EXPECT_THROW still sees the
        // Error.
        EXPECT_THROW(
            {
                try {
                    ParseCursorSchemeInf(bytes);
                } catch (const Error& e) {
                    EXPECT_STREQ(e.what(), msg::kNotCursorScheme);
                    throw;
                }
            },
            Error);
    }
}

TEST(CursorScheme, ManyReferencesToALongStringStayBounded) {
    std::string inf = "[Scheme.Reg]\nHKCU,\"Control Panel\\Cursors\\Schemes\",\"x\",,\"";
    // 20000 references to a 20000-character string would expand to 4×10^8 characters.
    for (int i = 0; i < 20000; ++i) inf += "%long%";
    inf += "\\a.cur,b.cur\"\n[Strings]\nlong=\"" + std::string(20000, 'x') + "\"\n";
    // The only list line is dropped, so the file has no role and the call throws.
    EXPECT_THROW(ParseCursorSchemeInf(Plain(inf)), Error);  // 400 MB if expanded; the line is dropped
}

TEST(CursorScheme, FolderFilesFoundIgnoringCaseAndMissingOnesNamedByRole) {
    QTemporaryDir dir;
    const auto path = [&](const char* name) { return dir.filePath(name).toStdString(); };
    // The .inf extension is in upper case and must still be found.
    tools::WriteFile(path("fjord.INF"), Windows1252(WithLineEnds(kSchemeInf, "\r\n")));
    // Names differ in case from those in the .inf; readme.txt is unrelated. No files are written
    // for text;select.cur and link.cur.
    for (const char* present : {"NORMAL SELECT.CUR", "help.cur", "Working.ani", "busy.ani", "no.cur", "vert.cur",
                                "horz.cur", "dgn1.cur", "dgn2.cur", "move.cur", "readme.txt"}) {
        tools::WriteFile(path(present), {0});
    }
    const CursorSchemeFiles scheme = ReadCursorScheme(dir.path().toStdString());
    EXPECT_EQ(scheme.name, "Fjord Caf\xc3\xa9");
    EXPECT_EQ(scheme.infPath, path("fjord.INF"));
    EXPECT_EQ(scheme.paths.at(CursorRole::Arrow), path("NORMAL SELECT.CUR"));
    EXPECT_EQ(scheme.paths.at(CursorRole::AppStarting), path("Working.ani"));
    // 12 listed roles minus the 2 absent files leaves 10 found paths.
    EXPECT_EQ(scheme.paths.size(), 10u);
    // Missing files are reported in role order, under the names written in the .inf.
    const std::vector<std::pair<CursorRole, std::string>> missing{{CursorRole::IBeam, "text;select.cur"},
                                                                  {CursorRole::Hand, "link.cur"}};
    EXPECT_EQ(scheme.missing, missing);
    // The .inf itself may be given.
    EXPECT_EQ(ReadCursorScheme(path("fjord.INF")).paths, scheme.paths);
}

TEST(CursorScheme, FolderWithoutSchemeRefused) {
    QTemporaryDir dir;
    try {
        // An empty folder has no .inf, so the call throws kNoCursorSchemeFile; FAIL runs only if
        // nothing was thrown.
        ReadCursorScheme(dir.path().toStdString());
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), msg::kNoCursorSchemeFile);
    }
    // A .inf is present here but names no cursor role, so the message changes to kNotCursorScheme.
    tools::WriteFile(dir.filePath("driver.inf").toStdString(), Plain("[Version]\nClass=Mouse\n"));
    try {
        ReadCursorScheme(dir.path().toStdString());
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), msg::kNotCursorScheme);
    }
}

// The system cursors of Wine's user32.dll, as wrestool lists them, give
// every role Windows itself draws; the obsolete IDs and the panning
// cursors give none.
TEST(CursorScheme, SystemCursorIdsOfUser32GiveTheirRoles) {
    const std::string user32 = "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows/user32.dll";
    // The test is skipped, not failed, when Wine's user32.dll is not at this path.
    if (!std::filesystem::exists(user32)) GTEST_SKIP() << "Wine is not installed";
    // -t12 limits the listing to group-cursor resources.
    const tools::Result listing = tools::Run("wrestool", {"-l", "-t12", user32});
    ASSERT_EQ(listing.exitCode, 0) << listing.err;
    std::set<CursorRole> roles;
    std::istringstream lines(std::string(listing.out.begin(), listing.out.end()));
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find("--name=");
        if (at == std::string::npos) continue;
        // Takes the digits after "--name=", which is 7 characters long.
        const auto role = CursorRoleOfSystemId(static_cast<uint32_t>(std::stoul(line.substr(at + 7))));
        if (role) {
            // A failed insert means two IDs gave the same role, and the test reports the line.
            EXPECT_TRUE(roles.insert(*role).second) << line;
        }
    }
    const auto& all = AllCursorRoles();
    EXPECT_EQ(roles, std::set<CursorRole>(all.begin(), all.end() - 2));  // all but pin and person

    // The four sizing IDs are checked one by one, because the set comparison above would not catch
    // two of them being swapped.
    EXPECT_EQ(CursorRoleOfSystemId(32645), CursorRole::SizeNS);
    EXPECT_EQ(CursorRoleOfSystemId(32644), CursorRole::SizeWE);
    EXPECT_EQ(CursorRoleOfSystemId(32642), CursorRole::SizeNWSE);
    EXPECT_EQ(CursorRoleOfSystemId(32643), CursorRole::SizeNESW);
    EXPECT_EQ(CursorRoleOfSystemId(32672), CursorRole::Person);
    // None of these IDs map to a role, so each optional must be empty.
    for (const uint32_t none : {32640u, 32641u, 32652u, 1u}) EXPECT_FALSE(CursorRoleOfSystemId(none)) << none;
}

}  // namespace

}  // namespace tavrin
