// Independent tools as oracles: icoutils' wrestool and python3-pefile read
// the libraries we write; modules that mingw's windres and ld build from
// NSIS's icons, and NSIS's own installer stubs, read the same with our
// reader as wrestool extracts them.

#include "ModuleBuilder.h"
#include "model/IcoFile.h"
#include "ReaderTestSupport.h"

#include "support/PageBuilder.h"
#include "support/Tools.h"
#include "formats/IclWriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <map>

namespace tavrin {

using readers::Load;
using testpages::Solid;

namespace {

const std::string kNsisIcons = "/usr/share/nsis/Contrib/Graphics/Icons/";
const std::string kNsisStubs = "/usr/share/nsis/Stubs/";

std::string Text(const Bytes& b) { return std::string(b.begin(), b.end()); }

// The values of every "--option=value" in wrestool's output, in order.
std::vector<std::string> OptionValues(const std::string& out, const std::string& option) {
    std::vector<std::string> values;
    for (size_t at = out.find(option); at != std::string::npos; at = out.find(option, at + 1)) {
        const size_t start = at + option.size();
        const size_t end = out.find_first_of(" \n", start);
        values.push_back(out.substr(start, end == std::string::npos ? std::string::npos : end - start));
    }
    return values;
}

// wrestool -l lines, counted by resource type.
std::map<std::string, int> ResourceTypeCounts(const std::string& file) {
    const auto r = tools::Run("wrestool", {"-l", file});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::map<std::string, int> counts;
    const std::string out = Text(r.out);
    for (const std::string& type : OptionValues(out, "--type=")) ++counts[type];
    return counts;
}

// The names of the icon groups in file, in directory order.
std::vector<std::string> GroupNames(const std::string& file) {
    const auto r = tools::Run("wrestool", {"-l", "--type=14", file});
    const std::string out = Text(r.out);
    return OptionValues(out, "--name=");
}

// Every icon group of file as wrestool extracts it (an ICO stream) must hold
// the same pages, byte for byte, as the icon our reader made of it.
void ExpectSameIconsAsWrestool(const std::string& file) {
    SCOPED_TRACE(file);
    Bytes bytes = tools::ReadFile(file);
    ASSERT_FALSE(bytes.empty());
    IconList list;
    const auto loaded = Load(bytes, list, file);
    ASSERT_TRUE(loaded.ok) << loaded.error;
    const auto names = GroupNames(file);
    ASSERT_EQ(static_cast<int>(names.size()), list.Count());
    ASSERT_GT(list.Count(), 0);
    for (size_t i = 0; i < names.size(); ++i) {
        const auto r = tools::Run("wrestool", {"-x", "--type=14", "--name=" + names[i], file});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        Icon expected;
        ASSERT_NO_THROW(ReadIcoStream(r.out, expected));
        const Icon& ours = list[static_cast<int>(i)];
        ASSERT_EQ(ours.PageCount(), expected.PageCount()) << "group " << names[i];
        for (int p = 0; p < ours.PageCount(); ++p)
            EXPECT_EQ(ours.Page(static_cast<uint16_t>(p)), expected.Page(static_cast<uint16_t>(p)))
                << "group " << names[i] << " page " << p;
    }
}

// A DLL holding the given .ico files as icon resources 1, 2, ..., built by
// windres and ld for the target ("i686" or "x86_64").
std::string BuildDll(const std::string& target, const std::vector<std::string>& icons) {
    const std::string rc = testpages::TempPath(target + ".rc"), res = testpages::TempPath(target + ".res"),
                      dll = testpages::TempPath(target + ".dll");
    std::string script;
    for (size_t i = 0; i < icons.size(); ++i)
        script += std::to_string(i + 1) + " ICON \"" + kNsisIcons + icons[i] + "\"\n";
    tools::WriteFile(rc, Bytes(script.begin(), script.end()));
    const auto windres =
        tools::Run(target + "-w64-mingw32-windres", {"--preprocessor=cpp", rc, "-O", "coff", "-o", res});
    EXPECT_EQ(windres.exitCode, 0) << windres.err;
    const auto ld = tools::Run(target + "-w64-mingw32-ld", {"--dll", "-e", "0", "-o", dll, res});
    EXPECT_EQ(ld.exitCode, 0) << ld.err;
    return dll;
}

const std::vector<std::string> kIcons = {"modern-install.ico", "nsis3-install.ico", "llama-grey.ico",
                                         "orange-install.ico"};

}  // namespace

TEST(Oracles, WrestoolAndPefileReadOurLibrary) {
    IconList list;
    int pages = 0;
    for (int i = 0; i < 4; ++i) {
        auto icon = std::make_unique<Icon>();
        icon->SetName("Icon name " + std::to_string(i));
        icon->AddImage(Solid(16, 16, 4, static_cast<uint32_t>(i)));
        icon->AddImage(Solid(32, 32, 32, 0xFF000000u + static_cast<uint32_t>(i)));
        if (i % 2 == 0) icon->AddImage(testpages::Png(256, 256, 0xFF203040));
        pages += icon->PageCount();
        list.Add(std::move(icon));
    }
    const std::string path = testpages::TempPath("oracle.icl");
    IconLibraryFile icl;
    icl.Today = [] { return QDate(2001, 2, 3); };
    icl.SaveToFile(path, list);

    const auto counts = ResourceTypeCounts(path);
    EXPECT_EQ(counts.at("3"), pages);
    EXPECT_EQ(counts.at("14"), 4);
    EXPECT_EQ(counts.at("301"), 1);
    ExpectSameIconsAsWrestool(path);

    const std::string script =
        "import pefile, sys\n"
        "pe = pefile.PE(sys.argv[1])\n"
        // A resource-only module has no entry point and is mostly zeros;
        // pefile remarks on both. Any other remark is a fault of ours.
        "w = [x for x in pe.get_warnings() if 'AddressOfEntryPoint' not in x and 'makes up' not in x]\n"
        "assert not w, w\n"
        "print(pe.FILE_HEADER.TimeDateStamp, pe.OPTIONAL_HEADER.SizeOfImage, "
        "pe.sections[0].Name.rstrip(b'\\0').decode())\n"
        "for t in pe.DIRECTORY_ENTRY_RESOURCE.entries:\n"
        "    print(t.id, len(t.directory.entries), sum(e.directory.entries[0].data.struct.Size for e in "
        "t.directory.entries))\n";
    const auto r = tools::Run("/usr/bin/python3", {"-c", script, path});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    uint64_t pageBytes = 0;
    for (int i = 0; i < list.Count(); ++i)
        for (int p = 0; p < list[i].PageCount(); ++p) pageBytes += list[i].Page(static_cast<uint16_t>(p)).size();
    const uint64_t names = 4 + 4 * (1 + 11) + 1;
    const std::string expected = std::to_string(DayNumber(QDate(2001, 2, 3))) + " " +
                                 std::to_string(QFileInfo(QString::fromStdString(path)).size()) + " .rsrc\n" + "3 " +
                                 std::to_string(pages) + " " + std::to_string(pageBytes) + "\n" + "14 4 " +
                                 std::to_string(4 * 6 + 14 * pages) + "\n" + "301 1 " + std::to_string(names) + "\n";
    EXPECT_EQ(Text(r.out), expected);
}

TEST(Oracles, WindresDllsReadAsWrestoolExtracts) {
    for (const std::string target : {"i686", "x86_64"}) ExpectSameIconsAsWrestool(BuildDll(target, kIcons));
}

TEST(Oracles, NsisStubsReadAsWrestoolExtracts) {
    for (const std::string stub : {"zlib-x86-unicode", "zlib-amd64-unicode", "lzma-x86-ansi"}) {
        if (!QFileInfo::exists(QString::fromStdString(kNsisStubs + stub))) continue;
        ExpectSameIconsAsWrestool(kNsisStubs + stub);
    }
}

// What we write from a module reads back the same through wrestool.
TEST(Oracles, PackedModuleIconsSurviveOurLibrary) {
    const std::string dll = BuildDll("i686", kIcons);
    IconList list;
    IconLibraryFile icl;
    icl.LoadFromFile(dll, list);
    const std::string path = testpages::TempPath("from-dll.icl");
    icl.SaveToFile(path, list);
    ExpectSameIconsAsWrestool(path);
}

}  // namespace tavrin
