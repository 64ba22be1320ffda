// Similar icons: the fingerprint and the default threshold judged on
// variants of real icons, the grouping against the plain comparison, and
// the cache.

#include "imaging/FingerprintCache.h"
#include "imaging/IconFingerprint.h"
#include "imaging/SimilarIcons.h"
#include "imaging/SimilarityIndex.h"
#include "model/IconList.h"
#include "support/IconVariants.h"
#include "support/PageBuilder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <algorithm>
#include <random>

namespace tavrin {

namespace {

using namespace variants;

// The test set in one list, and its cases: pairs of icons that must be
// found similar (an icon and each of its variants) or must not (an icon
// and its recoloured forms, two distinct icons, an arrow and its mirror
// image, one glyph on two backgrounds).
struct TestSet {
    // A case pairs two list positions. mustMatch says whether the grouping must put them in the
    // same group.
    struct Case {
        int first = 0;
        int second = 0;
        bool mustMatch = false;
    };
    IconList list;
    // kinds runs parallel to list: one label for each position, used to count misses and wrong
    // matches by kind.
    std::vector<std::string> kinds;
    std::vector<Case> cases;
    // The number of real icons only; the arrows and glyphs added later are left out.
    int originals = 0;

    // Returns the new icon's position, which is Count() - 1 because each icon is appended.
    int Add(std::unique_ptr<Icon> icon, const std::string& kind) {
        list.Add(std::move(icon));
        kinds.push_back(kind);
        return list.Count() - 1;
    }
};

const TestSet& SharedTestSet() {
    // The set is built once, on the first call, and then shared by every test. The object is never
    // deleted, so it lives until the process ends.
    static const TestSet* const set = [] {
        auto* made = new TestSet;
        std::vector<int> originals;
        for (const Pictures& base : RealIcons(40)) {
            const int original = made->Add(IconOf(base), "original");
            // Each new original is paired with every earlier one as a must-not-match case. With n
            // originals this gives n(n-1)/2 such cases.
            for (const int other : originals) made->cases.push_back({other, original, false});
            originals.push_back(original);
            for (Variant& variant : SimilarVariants(base))
                made->cases.push_back({original, made->Add(std::move(variant.icon), variant.name), true});
            for (Variant& variant : Recoloured(base))
                made->cases.push_back({original, made->Add(std::move(variant.icon), variant.name), false});
        }
        // This is taken before the arrows and glyphs are added, so it counts only real icons.
        made->originals = static_cast<int>(originals.size());
        for (const auto& [right, left] : MirroredArrows()) {
            const int arrow = made->Add(IconOf(right), "arrow");
            made->cases.push_back({arrow, made->Add(IconOf(left), "mirrored arrow"), false});
        }
        std::vector<int> glyphs;
        for (const Pictures& glyph : GlyphOnBackgrounds()) {
            const int added = made->Add(IconOf(glyph), "other background");
            // Every pair of glyph backgrounds is a must-not-match case, in the same way as the
            // originals.
            for (const int other : glyphs) made->cases.push_back({other, added, false});
            glyphs.push_back(added);
        }
        return made;
    }();
    return *set;
}

class SimilarTestSet : public ::testing::Test {
protected:
    void SetUp() override {
        // The test is skipped when no real icon can be loaded.
        if (RealIcons(1).empty()) GTEST_SKIP() << "Wine's shell32.dll is not installed: " << WineShell32();
    }
};

TEST_F(SimilarTestSet, DefaultThresholdFindsVariantsAndNothingElse) {
    const TestSet& set = SharedTestSet();
    ASSERT_GE(set.originals, 30);
    // Setting the TUNE environment variable tries another threshold on the same set; the report
    // printed below shows its effect.
    const int threshold = std::getenv("TUNE") ? std::atoi(std::getenv("TUNE")) : kDefaultSimilarThreshold;
    const auto groups = FindSimilarIcons({&set.list}, {threshold});
    // Maps each list position to the index of its group. A value of -1 means the icon is in no
    // group.
    std::vector<int> groupOf(static_cast<size_t>(set.list.Count()), -1);
    for (size_t g = 0; g < groups.size(); ++g)
        for (const SimilarIcon& icon : groups[g]) groupOf[static_cast<size_t>(icon.position)] = static_cast<int>(g);

    int found = 0;
    int wrong = 0;
    int positives = 0;
    std::map<std::string, int> missedByKind;
    std::map<std::string, int> wrongByKind;
    for (const TestSet::Case& c : set.cases) {
        const int group = groupOf[static_cast<size_t>(c.first)];
        // Requiring group >= 0 keeps two ungrouped icons, both -1, from counting as together.
        const bool together = group >= 0 && group == groupOf[static_cast<size_t>(c.second)];
        // Cases are labelled by their second icon, which is the variant, the recoloured form, the
        // mirror or the later original.
        const std::string& kind = set.kinds[static_cast<size_t>(c.second)];
        positives += c.mustMatch ? 1 : 0;
        if (together && c.mustMatch) ++found;
        if (together && !c.mustMatch) ++wrongByKind[kind], ++wrong;
        if (!together && c.mustMatch) ++missedByKind[kind];
    }
    // Precision is found / (found + wrong), and 0 when nothing was grouped. For example, 190 found
    // and 5 wrong gives 0.974.
    const double precision = found + wrong > 0 ? static_cast<double>(found) / (found + wrong) : 0;
    // Recall is the share of must-match pairs that were grouped.
    const double recall = static_cast<double>(found) / positives;
    std::printf("similar icons at threshold %d: %d icons (%d real), %zu cases, precision %.3f, recall %.3f\n",
                threshold, set.list.Count(), set.originals, set.cases.size(), precision, recall);
    for (const auto& [kind, count] : missedByKind) std::printf("  missed: %d '%s'\n", count, kind.c_str());
    for (const auto& [kind, count] : wrongByKind) std::printf("  wrongly matched: %d '%s'\n", count, kind.c_str());
    EXPECT_GE(precision, 0.95);
    EXPECT_GE(recall, 0.95);
}

// Random shapes in clusters, each member a few bits and colour steps from
// its centre, so that distances near every threshold occur.
std::vector<IconFingerprint> ClusteredFingerprints(int clusters, int members) {
    // The fixed seed gives the same fingerprints on every run, so a failure can be reproduced.
    std::mt19937_64 random(35);
    std::vector<IconFingerprint> prints;
    for (int c = 0; c < clusters; ++c) {
        IconFingerprint centre;
        centre.valid = true;
        // The mask keeps bit 63 of the shape zero. The flips below also stay within bits 0 to 62.
        centre.shape = random() & ((uint64_t{1} << 63) - 1);
        // Colour values start between 0 and 99.
        for (auto& value : centre.colour) value = static_cast<int8_t>(random() % 100);
        for (int m = 0; m < members; ++m) {
            IconFingerprint member = centre;
            // Flips 0 to 19 bits at random positions. A bit picked twice flips back, so the real
            // distance can be smaller.
            for (int flips = static_cast<int>(random() % 20); flips > 0; --flips)
                member.shape ^= uint64_t{1} << (random() % 63);
            // Raises one colour entry by 0 to 8. The largest result, 107, still fits in int8_t.
            member.colour[random() % member.colour.size()] += static_cast<int8_t>(random() % 9);
            prints.push_back(member);
        }
    }
    // The shuffle mixes the members of all clusters, so neighbours in the vector are not cluster
    // mates.
    std::shuffle(prints.begin(), prints.end(), random);
    // This invalid fingerprint at position 5 is checked by the grouping test to be in no group.
    prints[5].valid = false;  // an icon without a picture joins nothing
    return prints;
}

TEST(SimilarityIndex, TablesFindTheNearestAsAScanDoes) {
    const auto prints = ClusteredFingerprints(100, 25);
    for (const int threshold : {0, 4, 7, kDefaultSimilarThreshold, kMaxSimilarThreshold}) {
        SimilarityIndex index(threshold, true);
        std::vector<IconFingerprint> added;
        for (size_t i = 0; i < prints.size(); ++i) {
            // Even positions are added and odd ones are queried. Each answer is checked against a
            // linear scan over what has been added so far.
            if (i % 2 == 0) {
                index.Add(prints[i]);
                added.push_back(prints[i]);
                continue;
            }
            // The nearest within the threshold, the earliest on a tie.
            SimilarityIndex::Match expected;
            for (size_t a = 0; a < added.size(); ++a) {
                const int distance = Distance(prints[i], added[a]);
                // The strict < keeps the first-added fingerprint when distances tie, and a is its
                // number in the order of adding.
                if (distance <= threshold && (expected.number < 0 || distance < expected.distance))
                    expected = {static_cast<int>(a), distance};
            }
            const SimilarityIndex::Match found = index.Nearest(prints[i]);
            ASSERT_EQ(found.number, expected.number) << "threshold " << threshold << ", fingerprint " << i;
            ASSERT_EQ(found.distance, expected.distance);
        }
    }
}

TEST(SimilarityIndex, GroupsAsThePlainComparisonDoes) {
    const auto prints = ClusteredFingerprints(100, 20);
    for (const int threshold : {4, kDefaultSimilarThreshold}) {
        // The indexed grouping and the scanning one must agree exactly: the same groups, in the
        // same order, with the same members and distances.
        const auto indexed = GroupSimilar(prints, threshold);
        const auto scanned = GroupSimilarByScan(prints, threshold);
        ASSERT_EQ(indexed.size(), scanned.size()) << "threshold " << threshold;
        for (size_t g = 0; g < indexed.size(); ++g) {
            ASSERT_EQ(indexed[g].size(), scanned[g].size()) << "threshold " << threshold;
            for (size_t m = 0; m < indexed[g].size(); ++m) {
                EXPECT_EQ(indexed[g][m].index, scanned[g][m].index);
                EXPECT_EQ(indexed[g][m].distance, scanned[g][m].distance);
                EXPECT_LE(indexed[g][m].distance, threshold);
                EXPECT_NE(indexed[g][m].index, 5);
            }
            // Groups come largest first.
            if (g > 0) {
                EXPECT_GE(indexed[g - 1].size(), indexed[g].size());
            }
        }
    }
}

TEST(IconFingerprint, MatteAndPagelessIcons) {
    // The colour of fully transparent pixels is the matte: it does not count.
    Icon black;
    Icon white;
    // Both pictures have fully transparent mattes, one black and one white. The 16 x 16 square
    // inside is the same opaque colour in both.
    std::vector<uint32_t> blackMatte(32 * 32, 0x00000000);
    std::vector<uint32_t> whiteMatte(32 * 32, 0x00FFFFFF);
    for (int y = 8; y < 24; ++y)
        for (int x = 4; x < 20; ++x)
            blackMatte[static_cast<size_t>(y * 32 + x)] = whiteMatte[static_cast<size_t>(y * 32 + x)] = 0xFF2050C0;
    ASSERT_TRUE(black.AddImage(testpages::Dib(32, 32, 32, {}, blackMatte)));
    ASSERT_TRUE(white.AddImage(testpages::Dib(32, 32, 32, {}, whiteMatte)));
    // Distance 0 shows the colour under zero alpha played no part in either fingerprint.
    EXPECT_EQ(Distance(FingerprintOf(black), FingerprintOf(white)), 0);
    EXPECT_TRUE(FingerprintOf(black).valid);

    EXPECT_FALSE(FingerprintOf(Icon()).valid);
    Icon broken;  // a PNG page that does not decode
    Bytes png = testpages::Png(16, 16, 0xFF00FF00);
    // The truncated PNG is accepted as a page but cannot be decoded, so the fingerprint is marked
    // invalid.
    png.resize(60);
    ASSERT_TRUE(broken.AddImage(png));
    EXPECT_FALSE(FingerprintOf(broken).valid);
}

TEST(FingerprintCache, KeepsFingerprintsUntilTheIconChanges) {
    const auto glyphs = GlyphOnBackgrounds();
    auto icon = IconOf(glyphs[0]);
    const auto other = IconOf(glyphs[1]);
    FingerprintCache cache;
    const IconFingerprint first = cache.Fingerprint(*icon);
    EXPECT_EQ(cache.Count(), 1U);
    // The batch result follows the argument order. The first icon's entry is reused and the second
    // one's is computed, which brings the count to 2.
    EXPECT_EQ(cache.Fingerprints({icon.get(), other.get()})[0].shape, first.shape);
    EXPECT_EQ(cache.Count(), 2U);

    // New pages: computed again, for what the icon now shows.
    icon->Clear();
    for (const QImage& picture : glyphs[1]) icon->AddImage(PageOf(picture, 32));
    const IconFingerprint changed = cache.Fingerprint(*icon);
    // Distance 0 to other proves the fingerprint was computed again and no stale entry was
    // returned.
    EXPECT_EQ(Distance(changed, cache.Fingerprint(*other)), 0);
    EXPECT_GT(Distance(changed, first), 0);
    // The count stays at 2: the changed icon's entry was replaced, not added beside the old one.
    EXPECT_EQ(cache.Count(), 2U);
    cache.Forget(*icon);
    EXPECT_EQ(cache.Count(), 1U);
}

TEST(SimilarIcons, AcrossListsOrOnlyWithTheFirst) {
    const auto glyphs = GlyphOnBackgrounds();
    IconList library;
    library.Add(IconOf(glyphs[0]));
    library.Add(IconOf(glyphs[1]));
    IconList others;
    others.Add(IconOf(glyphs[2]));
    // The second argument gives the 8-bit form of the same glyph.
    others.Add(IconOf(glyphs[2], 8));
    others.Add(IconOf(glyphs[0], 8));
    const auto all = FindSimilarIcons({&library, &others}, {});
    // Glyph 1 has no similar icon, so it forms no group. That leaves two groups.
    ASSERT_EQ(all.size(), 2U);
    EXPECT_EQ(all[0][0].list, 0);  // glyph 0 here and there
    EXPECT_EQ(all[0][1].list, 1);
    EXPECT_EQ(all[0][1].position, 2);
    EXPECT_EQ(all[1][0].list, 1);  // glyph 2 twice, in the other file only
    SimilarSearch search;
    search.onlyWithFirstList = true;
    // Only groups with a member in the first list are kept, so the glyph 2 group is dropped.
    EXPECT_EQ(FindSimilarIcons({&library, &others}, search).size(), 1U);
}

}  // namespace

}  // namespace tavrin
