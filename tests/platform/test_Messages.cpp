// Messages in the user's language: a composed message is one template
// filled once; without a hook (tavrin-cli, the thumbnailer) every text
// stays the English it always was.

#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tavrin::msg {
namespace {

TEST(Messages, FillReplacesEachArgumentOnce) {
    EXPECT_EQ(Fill("%1 (%2)", {"a", "b"}), "a (b)");
    // An argument's own "%2" is a file name, not a place for another.
    EXPECT_EQ(Fill("%2: %1", {"50%2.ico", "x"}), "x: 50%2.ico");
    EXPECT_EQ(Fill("%1%%3", {"7"}), "7%%3");
    EXPECT_EQ(Fill("100%", {}), "100%");
}

// A hook as a translator would be: the German of the templates it knows.
std::string German(const char* context, const char* text) {
    static const std::map<std::string, std::string> known = {
        {"Cannot open file: %1 (%2)", "Die Datei kann nicht geöffnet werden: %1 (%2)"},
        {"Image %1 (%2x%3, %4 bpp) of icon \"%5\" cannot be used: %6.",
         "Bild %1 (%2×%3, %4 bpp) des Symbols „%5“ ist unbrauchbar: %6."},
        {kPageSideOutOfRange, "seine Breite oder Höhe liegt nicht zwischen 1 und 16384 Pixeln"},
        {"Out of memory.", "Nicht genügend Arbeitsspeicher."},
    };
    EXPECT_STREQ(context, "Messages");
    const auto found = known.find(text);
    return found != known.end() ? found->second : text;
}

TEST(Messages, WithoutAHookEveryMessageStaysEnglish) {
    SetTranslateHook(nullptr);
    EXPECT_EQ(CannotOpenFile("a.ico", kOutOfMemory), "Cannot open file: a.ico (Out of memory.)");
    EXPECT_EQ(CannotOpenFile("a.ico"), "Cannot open file: a.ico");
    EXPECT_EQ(UnusablePage("", 2, 70000, 16, 1, kPageSideOutOfRange),
              "Image 2 (70000x16, 1 bpp) of an unnamed icon cannot be used: its width or height is not 1 to 16384 "
              "pixels.");
    EXPECT_EQ(IconPutInto("a.exe", "1", false, true),
              "a.exe: icon group 1 replaced; its signature was removed, so the program must be signed again");
    EXPECT_EQ(NoSuchIconNumber(3, 1), "there is no icon 3: the file holds 1 icon");
    EXPECT_EQ(Translate(kUntitled), "Untitled");
}

TEST(Messages, AHookTranslatesTheTemplateAndTheReasonsItHolds) {
    SetTranslateHook(German);
    const std::string opened = CannotOpenFile("%2.ico", kOutOfMemory);
    const std::string page = UnusablePage("Ordner", 2, 70000, 16, 1, kPageSideOutOfRange);
    SetTranslateHook(nullptr);
    EXPECT_EQ(opened, "Die Datei kann nicht geöffnet werden: %2.ico (Nicht genügend Arbeitsspeicher.)");
    EXPECT_EQ(page,
              "Bild 2 (70000×16, 1 bpp) des Symbols „Ordner“ ist unbrauchbar: seine Breite oder Höhe liegt nicht "
              "zwischen 1 und 16384 Pixeln.");
}

}  // namespace
}  // namespace tavrin::msg
