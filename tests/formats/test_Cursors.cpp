// Cursor groups of modules and libraries: Wine's modules read with as many
// cursors as wrestool lists and the hotspots wrestool extracts; a library
// with cursors among its icons written so that wrestool, pefile and our
// own reader all find them, and the icons where they always were.

#include "formats/IconLibraryFile.h"
#include "formats/IconOutline.h"
#include "model/AniFile.h"
#include "model/CursorAnimation.h"
#include "model/IconList.h"

#include "support/AniBuilder.h"
#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <sstream>

namespace tavrin {

using testpages::Solid;
using namespace testani;

namespace {

const std::string kWine = "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows/";

std::string Text(const Bytes& b) { return std::string(b.begin(), b.end()); }

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The names of file's resources of type, as wrestool lists them.
std::vector<std::string> WrestoolNames(const std::string& file, int type) {
    const auto r = tools::Run("wrestool", {"-l", "--type=" + std::to_string(type), file});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> names;
    for (const std::string& line : Lines(Text(r.out))) {
        const size_t at = line.find("--name=");
        if (at != std::string::npos) names.push_back(line.substr(at + 7, line.find(' ', at) - at - 7));
    }
    return names;
}

// For each cursor group named, "x,y x,y ...": the hotspots of the .cur file
// wrestool extracts of it, read from its directory entries by Python.
std::vector<std::string> WrestoolHotspots(const std::string& file, const std::vector<std::string>& names) {
    const std::string script =
        "import struct, subprocess, sys\n"
        "for name in sys.argv[2:]:\n"
        "    d = subprocess.run(['wrestool', '-x', '--type=12', '--name=' + name, sys.argv[1]],\n"
        "                       capture_output=True, check=True).stdout\n"
        "    assert struct.unpack('<H', d[2:4])[0] == 2\n"
        "    n = struct.unpack('<H', d[4:6])[0]\n"
        "    print(' '.join('%d,%d' % struct.unpack('<2H', d[10 + 16 * i:14 + 16 * i]) for i in range(n)))\n";
    std::vector<std::string> args{"-c", script, file};
    args.insert(args.end(), names.begin(), names.end());
    const auto r = tools::Run("/usr/bin/python3", args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return Lines(Text(r.out));
}

std::string HotspotText(const Icon& icon) {
    std::string text;
    for (int p = 0; p < icon.PageCount(); ++p) {
        const Hotspot h = icon.PageHotspot(static_cast<uint16_t>(p));
        text += (p ? " " : "") + std::to_string(h.x) + "," + std::to_string(h.y);
    }
    return text;
}

std::string HotspotText(const IconOutline& icon) {
    std::string text;
    for (size_t p = 0; p < icon.pages.size(); ++p)
        text +=
            (p ? " " : "") + std::to_string(icon.pages[p].hotspot->x) + "," + std::to_string(icon.pages[p].hotspot->y);
    return text;
}

// The cursors of list, in order.
std::vector<const Icon*> CursorsOf(const IconList& list) {
    std::vector<const Icon*> cursors;
    for (int i = 0; i < list.Count(); ++i)
        if (list[i].IsCursor()) cursors.push_back(&list[i]);
    return cursors;
}

}  // namespace

TEST(Cursors, WineModulesHoldTheCursorsWrestoolFinds) {
    const struct {
        const char* module;
        size_t cursors;
    } cases[] = {{"user32.dll", 28}, {"comctl32.dll", 4}, {"ole32.dll", 4}};
    for (const auto& c : cases) {
        const std::string file = kWine + c.module;
        if (!QFileInfo::exists(QString::fromStdString(file))) GTEST_SKIP() << "Wine is not installed";
        SCOPED_TRACE(file);
        const std::vector<std::string> names = WrestoolNames(file, 12);
        ASSERT_EQ(names.size(), c.cursors);

        IconList list, lazily;
        IconLibraryFile().LoadFromFile(file, list);
        IconLibraryFile().LoadFromFileLazily(file, lazily);
        const std::vector<IconOutline> outline = IconLibraryFile().OutlineFromFile(file);
        const std::vector<const Icon*> cursors = CursorsOf(list);
        ASSERT_EQ(cursors.size(), c.cursors);
        ASSERT_EQ(lazily.Count(), list.Count());
        ASSERT_EQ(outline.size(), static_cast<size_t>(list.Count()));
        // Cursors come after the icons of lower numbers: the icons before
        // the first cursor keep the places they always had.
        EXPECT_EQ(list.Count() - static_cast<int>(c.cursors), static_cast<int>(WrestoolNames(file, 14).size()));
        const std::vector<std::string> expected = WrestoolHotspots(file, names);
        ASSERT_EQ(expected.size(), names.size());
        for (size_t k = 0; k < names.size(); ++k)
            EXPECT_EQ(HotspotText(*cursors[k]), expected[k]) << "cursor group " << names[k];
        for (int i = 0; i < list.Count(); ++i) {
            EXPECT_EQ(lazily[i].Kind(), list[i].Kind());
            EXPECT_EQ(outline[static_cast<size_t>(i)].kind, list[i].Kind());
            if (!list[i].IsCursor()) continue;
            EXPECT_EQ(HotspotText(lazily[i]), HotspotText(list[i]));
            EXPECT_EQ(HotspotText(outline[static_cast<size_t>(i)]), HotspotText(list[i]));
        }
    }
}

TEST(Cursors, LibraryKeepsCursorsAmongItsIconsForEveryReader) {
    IconList list;
    const auto add = [&](const std::string& name, std::unique_ptr<Icon> icon) {
        icon->SetName(name);
        list.Add(std::move(icon));
    };
    auto first = std::make_unique<Icon>();
    first->AddImage(Solid(32, 32, 4, 3));
    add("first icon", std::move(first));
    auto pointer = std::make_unique<Icon>();
    pointer->AddCursorImage(Solid(32, 32, 32, 0xFF112233u), {3, 4});
    pointer->AddCursorImage(testpages::Png(48, 48, 0xFF445566u), {40, 2});
    add("pointer", std::move(pointer));
    auto second = std::make_unique<Icon>();
    second->AddImage(Solid(16, 16, 8, 9));
    add("second icon", std::move(second));
    auto busy = std::make_unique<Icon>();
    const auto frame = [](uint32_t colour, int x) { return testpages::Ico({Solid(32, 32, 32, colour)}, 2, x, 1); };
    const Bytes frames = Frames({frame(0xFFFF0000u, 5), frame(0xFF00FF00u, 6)});
    ReadAniStream(Riff({Anih(2, 3, 8, 3), Table("seq ", {1, 0, 1}), frames}), *busy);
    add("busy", std::move(busy));

    const std::string path = testpages::TempPath("cursors.icl");
    IconLibraryFile().SaveToFile(path, list);

    // Readers that know icon groups alone find the icons; wrestool finds
    // the cursor group too, with its hotspots.
    EXPECT_EQ(WrestoolNames(path, 14), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(WrestoolNames(path, 12), (std::vector<std::string>{"2"}));
    EXPECT_EQ(WrestoolNames(path, 21), (std::vector<std::string>{"4"}));
    EXPECT_EQ(WrestoolHotspots(path, {"2"}), (std::vector<std::string>{"3,4 40,2"}));
    const std::string script =
        "import pefile, sys\n"
        "pe = pefile.PE(sys.argv[1])\n"
        "w = [x for x in pe.get_warnings() if 'AddressOfEntryPoint' not in x and 'makes up' not in x]\n"
        "assert not w, w\n"
        "print([(t.id, [e.id for e in t.directory.entries]) for t in pe.DIRECTORY_ENTRY_RESOURCE.entries])\n";
    const auto r = tools::Run("/usr/bin/python3", {"-c", script, path});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Text(r.out), "[(1, [2, 3]), (3, [1, 4]), (12, [2]), (14, [1, 3]), (21, [4]), (301, [1])]\n");

    // Read back in the list's order, named, the cursor with its hotspots.
    IconList again;
    IconLibraryFile().LoadFromFile(path, again);
    ASSERT_EQ(again.Count(), 4);
    EXPECT_EQ(again[0].Name(), "first icon");
    EXPECT_EQ(again[1].Name(), "pointer");
    EXPECT_EQ(again[2].Name(), "second icon");
    EXPECT_EQ(again[3].Name(), "busy");
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(again[i].SameAs(list[i])) << i;
    EXPECT_EQ(again[3].Kind(), IconKind::AnimatedCursor);
    // The outline a listing shows says the same.
    const std::vector<IconOutline> outline = IconLibraryFile().OutlineFromFile(path);
    ASSERT_EQ(outline.size(), 4u);
    EXPECT_EQ(outline[1].kind, IconKind::Cursor);
    EXPECT_EQ(outline[3].kind, IconKind::AnimatedCursor);
    EXPECT_EQ(outline[3].steps, (std::vector<AnimationStep>{{1, 8}, {0, 8}, {1, 8}}));
}

}  // namespace tavrin
