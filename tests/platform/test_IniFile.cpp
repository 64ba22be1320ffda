/*
 * Checks IniFile reading, where section and key names ignore case. It checks writing that changes
 * keys in place while keeping comments, blank lines and other sections. ParseIniInteger must
 * accept decimal, negative and hex text and reject words, empty text, fractions and values beyond
 * int. Files are temporary, and writes reach disk at UpdateFile.
 */
#include "platform/IniFile.h"

#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

namespace tavrin {

namespace {

std::string WriteIni(const std::string& name, const std::string& text) {
    const std::string path = testpages::TempPath(name);
    tools::WriteFile(path, Bytes(text.begin(), text.end()));
    return path;
}

std::string ReadText(const std::string& path) {
    const Bytes b = tools::ReadFile(path);
    return std::string(b.begin(), b.end());
}

}  // namespace

TEST(IniFile, ReadsWithoutRegardToCase) {
    // CRLF line ends, spaces around "=", and a value holding "=": only the first "=" splits key
    // from value.
    IniFile ini(WriteIni("read.ini", "; comment\r\n[IconView]\r\nViewMode = 2\r\nBackColor=-16\r\nName=a=b\r\n"));
    EXPECT_EQ(ini.ReadInteger("iconview", "VIEWMODE", 1), 2);
    EXPECT_EQ(ini.ReadInteger("IconView", "BackColor", 0), -16);
    EXPECT_EQ(ini.ReadString("IconView", "Name", ""), "a=b");
    EXPECT_EQ(ini.ReadString("IconView", "Missing", "fallback"), "fallback");
    // A value that is not an integer gives the default.
    EXPECT_EQ(ini.ReadInteger("IconView", "Name", 7), 7);  // not an integer
    EXPECT_TRUE(ini.SectionExists("ICONVIEW"));
    EXPECT_FALSE(ini.ValueExists("Other", "ViewMode"));
}

TEST(IniFile, WritesKeysInPlaceAndKeepsEverythingElse) {
    const std::string path = WriteIni("write.ini",
                                      "; keep me\n[Recent]\nFileName0=/a.icl\nOther=x\n\n"
                                      "[PlugIn_Jpeg_SavePara]\nQuality=50\n");
    IniFile ini(path);
    ini.WriteString("RECENT", "filename0", "/b.icl");  // in place, keeps the file's spelling of the section
    ini.WriteString("Recent", "FileName1", "/c.icl");  // appended to its section
    ini.WriteBool("IconShell", "IsRegICL", true);      // new section at the end
    ini.UpdateFile();
    // FileName1 goes after the last key of [Recent], before its blank line; the new section
    // follows a blank line at the end.
    EXPECT_EQ(ReadText(path),
              "; keep me\n[Recent]\nfilename0=/b.icl\nOther=x\nFileName1=/c.icl\n\n"
              "[PlugIn_Jpeg_SavePara]\nQuality=50\n\n[IconShell]\nIsRegICL=1\n");
}

TEST(IniFile, IntegersAndMissingFiles) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    } cases[] = {{"12", true, 12}, {"-7", true, -7},  {"0x10", true, 16},       {"yes", false, 0},
                 {"", false, 0},   {"1.5", false, 0}, {"99999999999", false, 0}};
    for (const auto& c : cases) {
        int value = 0;
        // On failure only the return value is checked; what value then holds is not part of the
        // rule.
        EXPECT_EQ(ParseIniInteger(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value);
        }
    }
    IniFile missing(testpages::TempPath("does-not-exist.ini"));
    // A missing file reads as empty, so every lookup returns its default.
    EXPECT_EQ(missing.ReadInteger("A", "B", 5), 5);
}

}  // namespace tavrin
