/*
 * Tests SaveIconAs with WritingExporter, an exporter that writes chosen suffixes under the icon's
 * name and then may throw. Each case fills a fresh temporary folder, saves toward a chosen target,
 * catches any failure text with FailureOf, then compares the sorted listing, the target's bytes,
 * and the icon's name and Modified flag. Together the cases fix the rules: the chosen file is
 * replaced only after a successful export, files whose names are taken get a numbered name, and a
 * failure leaves the chosen file intact. The files are named after the target, yet the icon keeps
 * its own name and stays unmodified.
 */
#include "app/SaveIconAs.h"

#include "model/IconList.h"
#include "plugins/BuiltIn.h"

#include "support/Failure.h"
#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace tavrin {

namespace fs = std::filesystem;

namespace {

// Writes one file per suffix, named after the icon as the built-in
// exporters do, then fails when told to.
class WritingExporter : public BuiltInExporter {
public:
    // eachIcon is set and the description fields left empty; fail says whether Write throws once
    // its files are written.
    WritingExporter(std::vector<std::string> suffixes, bool fail)
        : BuiltInExporter({.fileName = "", .extension = "ICO", .description = ""}, {.eachIcon = true}),
          suffixes_(std::move(suffixes)),
          fail_(fail) {}

    // Files take the first requested icon's name, so they show what name the export was given; the
    // throw comes after writing and before progress is reported.
    void Write(const ExportRequest& request, ExportProgress& progress) const override {
        for (const std::string& suffix : suffixes_)
            tools::WriteFile(request.folder + request.icons[request.positions[0]].Name() + suffix, Bytes{9, 9});
        if (fail_) throw Error("File read/write failed.");
        progress.IconWritten();
    }

private:
    std::vector<std::string> suffixes_;
    bool fail_;
};

// Sorted, so the listing compares directly with each case's sorted after list.
std::vector<std::string> FilesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(SaveIconAs, ReplacesTheChosenFileOnlyAfterTheExportAndNamesOnlyTheCopy) {
    // In "taken names get a number", target_16.bmp already exists, so the new target_16.bmp lands
    // as target_16_1.bmp, and target.ico, not written again, is removed.
    struct Case {
        const char* name;
        std::vector<std::string> before;   // files in the folder, each holding {1}
        std::vector<std::string> written;  // suffixes the exporter writes
        bool fail;
        std::vector<std::string> after;
        bool targetKept;  // the target still holds {1}
        std::string target = "target.ico";
    } cases[] = {
        {"same name replaces", {"target.ico"}, {".ico"}, false, {"target.ico"}, false},
        {"other names: the chosen file goes",
         {"target.ico"},
         {"_16.bmp", "_32.bmp"},
         false,
         {"target_16.bmp", "target_32.bmp"},
         false},
        {"taken names get a number",
         {"target.ico", "target_16.bmp"},
         {"_16.bmp"},
         false,
         {"target_16.bmp", "target_16_1.bmp"},
         false},
        {"failure keeps the chosen file and what was written",
         {"target.ico"},
         {".ico"},
         true,
         {"target.ico", "target_1.ico"},
         true},
        {"failure before writing loses nothing", {"target.ico"}, {}, true, {"target.ico"}, true},
        {"the extension keeps the chosen spelling",
         {"target.png", "target_16.png"},
         {"_16.PNG", "_32.PNG", ".txt"},
         false,
         {"target.txt", "target_16.png", "target_16_1.png", "target_32.png"},
         false,
         "target.png"},
        {"the same name in capitals replaces", {"target.Ico"}, {".ICO"}, false, {"target.Ico"}, false, "target.Ico"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, named after the case.
        const std::string folder = testpages::TempPath(std::string("saveas-") + c.name);
        // Cleared first, so leftovers from an earlier run cannot match the expected listing.
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const std::string& file : c.before) tools::WriteFile(folder + "/" + file, Bytes{1});

        Icon icon;
        icon.SetName("document name");
        // Set before saving, so the checks afterwards show that neither changed.
        icon.Modified = false;
        WritingExporter exporter(c.written, c.fail);
        const std::string error = FailureOf([&] { SaveIconAs(exporter, icon, folder + "/" + c.target, "lib.icl"); });
        EXPECT_EQ(error, c.fail ? "File read/write failed." : "");
        EXPECT_EQ(FilesOf(folder), c.after);  // no scratch folder is left behind
        const std::string target = folder + "/" + c.target;
        // The target exists and still holds {1} exactly when a case expects it kept.
        EXPECT_EQ(fs::exists(target) && tools::ReadFile(target) == Bytes{1}, c.targetKept);
        EXPECT_EQ(icon.Name(), "document name");
        EXPECT_FALSE(icon.Modified);
    }
}

TEST(SaveIconAs, AFolderThatCannotBeWrittenIsNamed) {
    WritingExporter exporter({".ico"}, false);
    Icon icon;
    const std::string error = FailureOf([&] { SaveIconAs(exporter, icon, "/proc/target.ico", ""); });
    // Files cannot be created in /proc, so the error must begin with that folder and a colon.
    EXPECT_EQ(error.rfind("/proc: ", 0), 0u) << error;
}

}  // namespace tavrin
