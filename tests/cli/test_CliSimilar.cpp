// tavrin-cli similar, dedupe --similar and diff, run as a process on small
// libraries of drawn icons.

#include "formats/IconLibraryFile.h"
#include "model/IconList.h"
#include "support/IconVariants.h"
#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tavrin {

namespace {

using namespace variants;

// Runs the built command-line tool as a separate process and returns its exit code, standard
// output and error.
tools::Result Cli(const std::vector<std::string>& args) { return tools::Run(TAVRIN_CLI, args); }
// The output bytes as text; the expectations below search this for exact substrings.
std::string Out(const tools::Result& r) { return std::string(r.out.begin(), r.out.end()); }

// One icon for Library: the pictures it is drawn from, its name, and the colour depth passed to
// IconOf.
struct Entry {
    // Points into the fixture's members, which must outlive the Library call that reads it.
    const Pictures* pictures;
    std::string name;
    int bits = 32;
};

// Writes the entries, in order, as a library at a temporary path and returns that path; positions
// in the tool's output count from 1 in this order.
std::string Library(const std::string& file, const std::vector<Entry>& entries) {
    IconList list;
    for (const Entry& entry : entries) list.Add(IconOf(*entry.pictures, entry.bits, entry.name));
    const std::string path = testpages::TempPath(file);
    IconLibraryFile().SaveToFile(path, list);
    return path;
}

class CliSimilar : public ::testing::Test {
protected:
    // Rebuilt for each test: the first pair of MirroredArrows gives an arrow and its mirror image.
    std::vector<Pictures> glyphs = GlyphOnBackgrounds();
    Pictures arrow = MirroredArrows().front().first;
    Pictures mirrored = MirroredArrows().front().second;
};

TEST_F(CliSimilar, GroupsAcrossFiles) {
    const std::string one = Library("SimilarOne.icl", {{&glyphs[0], "blue"}, {&arrow, "right"}, {&glyphs[1], "green"}});
    // The same blue glyph at 8 bits; its few colours survive, so it should land in the blue icon's
    // group.
    const std::string two = Library("SimilarTwo.icl", {{&mirrored, "left"}, {&glyphs[0], "blue copy", 8}});

    const auto text = Cli({"similar", one, two});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    const std::string out = Out(text);
    // Only one group is expected by default: the mirrored arrow and the green glyph must not be
    // grouped with anything.
    EXPECT_EQ(out.substr(0, out.find('\n')), "group 1: 2 icons");
    EXPECT_NE(out.find("  " + one + "  1  blue  distance 0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  " + two + "  2  blue copy  distance "), std::string::npos) << out;
    EXPECT_EQ(out.find("group 2"), std::string::npos) << out;

    // Passing the first file twice at threshold 0 makes each of its icons match its own second
    // appearance.
    const auto json = Cli({"similar", "--json", "--threshold", "0", one, two, one});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const QJsonArray groups = QJsonDocument::fromJson(QByteArray::fromStdString(Out(json))).array();
    ASSERT_EQ(groups.size(), 3);  // the first file twice: each of its icons with itself
    // The blue glyph: the first file's, the copy (at 8 bits its few colours
    // are the same) and the first file's again.
    const QJsonArray icons = groups[0].toObject()["icons"].toArray();
    ASSERT_EQ(icons.size(), 3);
    const QJsonObject last = icons[2].toObject();
    EXPECT_EQ(last["file"].toString().toStdString(), one);
    EXPECT_EQ(last["position"].toInt(), 1);
    EXPECT_EQ(last["name"].toString(), "blue");
    EXPECT_EQ(last["distance"].toInt(), 0);

    // A threshold of 25 must be refused with exit code 2, while an unreadable input gives 1.
    EXPECT_EQ(Cli({"similar", "--threshold", "25", one}).exitCode, 2);
    EXPECT_EQ(Cli({"similar", one, "/nonexistent.icl"}).exitCode, 1);
}

TEST_F(CliSimilar, DedupeKeepsTheIconWithTheMostAndDeepestPages) {
    // The blue glyph's pictures minus the last, so the icon has one page fewer.
    Pictures fewer(glyphs[0].begin(), glyphs[0].end() - 1);
    const std::string lib =
        Library("SimilarDupes.icl",
                {{&glyphs[0], "shallow", 4}, {&glyphs[1], "green"}, {&glyphs[0], "deep"}, {&fewer, "fewer pages"}});
    // Of the three blue icons, the tool must keep "deep": it has more pages than "fewer pages" and
    // a greater depth than "shallow" at 4 bits.
    const auto run = Cli({"dedupe", "--similar", "16", lib});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Out(run),
              "removed 1  shallow  (like 3  deep)\n"
              "removed 4  fewer pages  (like 3  deep)\n"
              "2 similar icons removed, 2 icons left\n");
    // Dedupe rewrites the library in place, so "green" stays first and "deep" moves to position 2.
    IconList back;
    IconLibraryFile().LoadFromFile(lib, back);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back[1].Name(), "deep");
    // A negative threshold is a usage error.
    EXPECT_EQ(Cli({"dedupe", "--similar", "-1", lib}).exitCode, 2);
}

TEST_F(CliSimilar, DiffSaysWhatChangedAndExitsAsDiffDoes) {
    const std::string before = Library("DiffOld.icl", {{&glyphs[0], "blue"}, {&arrow, "right"}});
    const std::string same = Library("DiffSame.icl", {{&glyphs[0], "blue"}, {&arrow, "right"}});
    // "blue" is kept but saved at 8 bits, and "red" takes the arrow's place.
    const std::string after = Library("DiffNew.icl", {{&glyphs[0], "blue", 8}, {&glyphs[2], "red"}});

    const auto unchanged = Cli({"diff", before, same});
    EXPECT_EQ(unchanged.exitCode, 0) << unchanged.err;
    EXPECT_EQ(Out(unchanged), "no differences\n");

    // Like diff, exit 1 means differences were found, so failures such as a missing file get 2.
    const auto changed = Cli({"diff", before, after});
    EXPECT_EQ(changed.exitCode, 1) << changed.err;
    const std::string out = Out(changed);
    // Each line shows the old and new positions, with "-" on the side where the icon is absent.
    EXPECT_NE(out.find("removed  2 -> -  right\n"), std::string::npos) << out;
    EXPECT_NE(out.find("changed  1 -> 1  blue: distance "), std::string::npos) << out;
    EXPECT_NE(out.find("; 48x48 8 bpp added"), std::string::npos) << out;
    EXPECT_NE(out.find("added  - -> 2  red\n"), std::string::npos) << out;

    const auto json = Cli({"diff", "--json", before, after});
    EXPECT_EQ(json.exitCode, 1);
    const QJsonArray entries = QJsonDocument::fromJson(QByteArray::fromStdString(Out(json))).array();
    ASSERT_EQ(entries.size(), 3);
    // "change" is an array whose first element names the kind of entry; the removal is listed
    // first.
    EXPECT_EQ(entries[0].toObject()["change"].toArray()[0].toString(), "removed");
    EXPECT_EQ(entries[0].toObject()["old"].toObject()["position"].toInt(), 2);

    EXPECT_EQ(Cli({"diff", before, "/nonexistent.icl"}).exitCode, 2);
    // One file alone leaves nothing to compare.
    EXPECT_EQ(Cli({"diff", before}).exitCode, 2);
}

}  // namespace

}  // namespace tavrin
