// Recognising a file by its first bytes: the near misses that must not be
// taken for a format, and files that must never be read.

#include "platform/FileSignature.h"

#include "support/PageBuilder.h"
#include "support/Tools.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrin {

namespace {

using namespace std::string_view_literals;

Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

Bytes Padded(Bytes bytes, size_t size) {
    bytes.resize(std::max(bytes.size(), size), 0);
    return bytes;
}

// An icon whose first entry says its image has size bytes at offset.
Bytes IconEntryPointingAt(uint32_t offset, uint32_t size) {
    Bytes ico = testpages::Ico({testpages::Solid(16, 16, 4)});
    PutU32At(ico.data() + 6 + 8, size);
    PutU32At(ico.data() + 6 + 12, offset);
    return ico;
}

std::string Recognised(const Bytes& file) { return SignatureExtension(file, file.size()); }

}  // namespace

TEST(FileSignature, FormatsAndNearMisses) {
    const Bytes ico = testpages::Ico({testpages::Solid(16, 16, 4), testpages::Png(48, 48, 0xFF102030)});
    const struct {
        const char* what;
        Bytes file;
        const char* expected;
    } cases[] = {
        {"module", Padded(Text("MZ"), 64), "EXE"},
        {"icon", ico, "ICO"},
        {"cursor", testpages::Ico({testpages::Solid(32, 32, 32)}, 2, 5, 7), "CUR"},
        {"PNG", testpages::Png(4, 4, 0xFF00FF00), "PNG"},
        {"animated cursor", Padded(Text("RIFF\x40\0\0\0ACONanih"sv), 64), "ANI"},
        {"wave sound", Padded(Text("RIFF\x40\0\0\0WAVEfmt "sv), 64), ""},
        {"icon image inside the directory", IconEntryPointingAt(6, 40), ""},
        {"icon image past the end", IconEntryPointingAt(22, 1u << 20), ""},
        {"icon of no images", Padded(Bytes{0, 0, 1, 0, 0, 0}, 64), ""},
        {"icon type 3", Padded(Bytes{0, 0, 3, 0, 1, 0}, 64), ""},
        {"bitmap with an unknown header", Padded(Text("BM\x50\0\0\0\0\0\0\0\x36\0\0\0\x29\0\0\0"sv), 80), ""},
        {"Photoshop big document", Padded(Text("8BPS\0\x02"sv), 64), ""},
        {"portable arbitrary map", Text("P7\nWIDTH 1\n"), ""},
        {"standard metafile", Padded(Bytes{1, 0, 9, 0, 0, 3}, 64), "WMF"},
        {"enhanced metafile",
         [] {
             Bytes emf = Padded(Bytes{1, 0, 0, 0}, 88);
             PutU32At(emf.data() + 40, 0x464D4520);
             return emf;
         }(),
         "EMF"},
        {"just a bitmap's mark", Text("BM"), ""},
        {"text", Text("Hello, world: nothing to see here\n"), ""},
        {"empty", Bytes(), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Recognised(c.file), c.expected) << c.what;

    // Only the first kSignatureSize bytes are looked at: an icon whose first
    // image lies behind a long directory is still an icon.
    std::vector<Bytes> pages(40, testpages::Solid(16, 16, 4));
    EXPECT_EQ(Recognised(testpages::Ico(pages)), "ICO");
}

TEST(FileSignature, ReadsOnlyRegularFiles) {
    const std::string module = testpages::TempPath("setup");
    tools::WriteFile(module, Padded(Text("MZ"), 4096));
    const std::string link = testpages::TempPath("setup-link");
    std::filesystem::create_symlink(module, link);
    const std::string folder = testpages::TempPath("folder");
    std::filesystem::create_directory(folder);
    tools::WriteFile(testpages::TempPath("empty"), {});

    EXPECT_EQ(FileSignatureExtension(module), "EXE");
    EXPECT_EQ(FileSignatureExtension(link), "EXE");
    for (const std::string& other : {folder, testpages::TempPath("empty"), testpages::TempPath("missing"),
                                     std::string("/dev/null"), std::string("/dev/zero")})
        EXPECT_EQ(FileSignatureExtension(other), "") << other;

    // A pipe without a writer would block a reader forever.
    const std::string pipe = testpages::TempPath("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    auto result = std::async(std::launch::async, [&] { return FileSignatureExtension(pipe); });
    if (result.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "the pipe was read";
        ::close(::open(pipe.c_str(), O_WRONLY));  // lets the reader go
    }
    EXPECT_EQ(result.get(), "");
}

}  // namespace tavrin
