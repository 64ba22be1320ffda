// Saves that fail part-way lose nothing: every kind of file the program
// writes (libraries, icon files, exports) is saved once, then saved again
// under a fault. The second save must fail with a message, leave the first
// file byte for byte as it was, and leave no temporary file behind.
// Also: a library rewritten on disk while it is being read.

#include "formats/IconLibraryFile.h"
#include "formats/ProgramIcons.h"
#include "imaging/ImageBridge.h"
#include "model/IconList.h"
#include "plugins/FormatRegistry.h"
#include "plugins/ImageFileFormats.h"
#include "plugins/LibraryFormat.h"
#include "plugins/IcoFormat.h"
#include "platform/ErrorAdapter.h"

#include "support/Failure.h"
#include "support/Faults.h"
#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <thread>

namespace tavrin {

namespace fs = std::filesystem;

namespace {

// Every file of folder, hidden ones included, with its bytes.
std::map<std::string, Bytes> FolderState(const std::string& folder) {
    std::map<std::string, Bytes> state;
    for (const auto& entry : fs::directory_iterator(folder))
        state[entry.path().filename().string()] = tools::ReadFile(entry.path().string());
    return state;
}

// A 128 x 128 page of 32-bit noise: too big for the size limit in every
// format, PNG included.
Bytes NoisePage(uint32_t seed) {
    std::vector<uint32_t> pixels(128 * 128);
    for (uint32_t& p : pixels) {
        seed = seed * 1664525u + 1013904223u;
        p = seed;
    }
    return testpages::Dib(128, 128, 32, {}, pixels);
}

void AddNoiseIcon(IconList& list, uint32_t seed) {
    auto icon = std::make_unique<Icon>();
    icon->SetName("Noise");
    icon->AddImage(NoisePage(seed));
    list.Add(std::move(icon));
}

const ImageFormatInfo& FormatEntry(const std::string& ext) {
    static const BridgeBitmap bridge;
    for (const ImageFormatInfo& format : bridge.Formats)
        if (format.Ext == ext) return format;
    throw std::runtime_error("no format " + ext);
}

bool Export(const Exporter& exporter, const IconList& list, const std::string& folder, const std::string& baseName,
            std::string& error) {
    const ExportRequest request{.icons = list,
                                .positions = std::vector<int>(static_cast<size_t>(list.Count()), 0),
                                .folder = folder,
                                .baseName = baseName};
    return CaptureFailure(error, [&] { exporter.Export(request); });
}

// One way of writing a file: saves list into folder, false with the message.
// Savers replace the file of an earlier save or write a new one beside it.
struct Saver {
    const char* what;
    std::function<bool(IconList& list, const std::string& folder, std::string& error)> save;
};

const std::vector<Saver>& Savers() {
    static const std::vector<Saver> savers = {
        {"library",
         [](IconList& list, const std::string& folder, std::string& error) {
             return CaptureFailure(error, [&] { IconLibraryFile().SaveToFile(folder + "/library.icl", list); });
         }},
        {"icon file",
         [](IconList& list, const std::string& folder, std::string& error) {
             return CaptureFailure(error, [&] { list[0].SaveToIcoFile(folder + "/icon.ico"); });
         }},
        {"library export",
         [](IconList& list, const std::string& folder, std::string& error) {
             LibraryExporter exporter;
             return Export(exporter, list, folder, folder + "/exported.icl", error);
         }},
        {"image export",
         [](IconList& list, const std::string& folder, std::string& error) {
             ImageFileExporter exporter(FormatEntry("PNG"));
             return Export(exporter, list, folder, "Icon", error);
         }},
        {"icon export",
         [](IconList& list, const std::string& folder, std::string& error) {
             IcoExporter exporter;
             return Export(exporter, list, folder, "Icon", error);
         }},
        {"icon into a program",
         [](IconList& list, const std::string& folder, std::string& error) {
             // Our library format is a PE module: the first save makes one.
             const std::string program = folder + "/program.icl";
             return CaptureFailure(error, [&] {
                 if (!fs::exists(program)) IconLibraryFile().SaveToFile(program, list);
                 PutIconIntoProgramFile(program, program, list[0], {}, SignaturePolicy::Refuse);
             });
         }},
    };
    return savers;
}

// Saves once without the fault, then again under it, and checks that
// nothing was lost.
template <class Fault>
void SaveUnderFault(const Saver& saver, const std::function<std::unique_ptr<Fault>(const std::string&)>& makeFault) {
    SCOPED_TRACE(saver.what);
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    std::string error;
    IconList old;
    AddNoiseIcon(old, 1);
    ASSERT_TRUE(saver.save(old, folder, error)) << error;
    const auto before = FolderState(folder);
    ASSERT_EQ(before.size(), 1u);

    IconList changed;
    AddNoiseIcon(changed, 2);
    bool saved = true;
    {
        const auto fault = makeFault(folder);
        if (!fault) GTEST_SKIP() << "this fault cannot be made here";
        saved = saver.save(changed, folder, error);
    }
    EXPECT_FALSE(saved);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(FolderState(folder), before);
}

}  // namespace

TEST(SaveFaults, SizeLimitHitPartWayKeepsTheOldFile) {
    for (const Saver& saver : Savers())
        SaveUnderFault<faults::FileSizeLimit>(
            saver, [](const std::string&) { return std::make_unique<faults::FileSizeLimit>(4096); });
}

TEST(SaveFaults, FolderTurnedReadOnlyKeepsTheOldFile) {
    for (const Saver& saver : Savers())
        SaveUnderFault<faults::ReadOnlyFolder>(saver, [](const std::string& folder) {
            auto fault = std::make_unique<faults::ReadOnlyFolder>(folder);
            return fault->Works() ? std::move(fault) : nullptr;
        });
}

// Another program rewrites the library in place, at random lengths, while
// we read it again and again: each read either fails with a message or
// yields icons that are whole.
TEST(SaveFaults, LibraryRewrittenWhileReadFailsCleanly) {
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/changing.icl";
    IconList icons;
    for (uint32_t i = 0; i < 6; ++i) {
        auto icon = std::make_unique<Icon>();
        icon->AddImage(testpages::Solid(32, 32, 8, i));
        icon->AddImage(testpages::Solid(16, 16, 4, i));
        icons.Add(std::move(icon));
    }
    IconLibraryFile writer;
    const Bytes good = writer.LibraryImage(icons);
    tools::WriteFile(path, good);

    std::atomic<bool> stop{false};
    std::thread rewriter([&] {
        for (size_t round = 1; !stop; ++round) {
            const int fd = open(path.c_str(), O_WRONLY | O_TRUNC);
            if (fd < 0) continue;
            const size_t length = round % 5 == 0 ? good.size() : (round * 7919) % good.size();
            if (write(fd, good.data(), length) < 0) break;
            close(fd);
        }
    });

    FormatRegistry registry;
    registry.Init("", "");
    int failures = 0;
    for (int i = 0; i < 300; ++i) {
        IconList list;
        int count = 0;
        const std::string failure = FailureOf([&] { count = IconLibraryFile().LoadFromFile(path, list); });
        if (failure.empty())
            EXPECT_EQ(list.Count(), count);
        else
            ++failures;
        EXPECT_LE(list.Count(), icons.Count());
        for (int k = 0; k < list.Count(); ++k) EXPECT_GT(list[k].PageCount(), 0);

        IconList viaRegistry;
        std::string error;
        if (!CaptureFailure(error, [&] { registry.OpenFile(viaRegistry, path); })) {
            EXPECT_FALSE(error.empty());
        }
        EXPECT_LE(viaRegistry.Count(), icons.Count());
    }
    stop = true;
    rewriter.join();
    RecordProperty("failed_reads", failures);
}

}  // namespace tavrin
