// The program, tavrin-cli and tavrin-thumbnailer each open 1,000 malformed
// files in a row: the fuzz corpora (each file named with the extension its
// parser answers to), then truncated, damaged and misnamed copies of them.
// None may crash, hang, or use memory that grows with the number of files.

#include "app/Document.h"
#include "app/MainWindow.h"
#include "app/Settings.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

extern char** environ;

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer keeps up to 256 MB of freed memory in quarantine, which
// would fake growth; a small quarantine keeps its checks.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }
#endif

namespace tavrin {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr size_t kFiles = 1000;
constexpr uint64_t kMiB = 1024 * 1024;
// Peak memory after one more pass over the 1,000 files may lie this much
// above the peak before it: room for allocator noise, far below what memory
// kept per file would add. The earlier pass meets every file, so what a
// single large file costs is already in its peak.
constexpr uint64_t kGrowthAllowance = 64 * kMiB;
// Growth is judged in the plain build only. The sanitizer build's allocator
// never hands memory back and keeps a heap per thread (the grid's picture
// decoder, ImageMagick's and the CLI's workers), so its peaks drift by as
// much as a pass with timing alone: 95 MiB between two passes on a run
// where the plain build stays within its allowance. The runs themselves
// (no crash, no hang, no sanitizer report) still count there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kGrowthIsJudged = false;
#else
constexpr bool kGrowthIsJudged = true;
#endif
// No single process (the thumbnailer) may peak above this.
constexpr uint64_t kPeakBound = 1024 * kMiB;

// The extension each fuzz target's inputs are opened under.
const std::map<std::string, std::string> kExtensionOfTarget = {
    {"fuzz_pe", "dll"},      {"fuzz_ne", "icl"},     {"fuzz_ico", "ico"},    {"fuzz_icoimport", "cur"},
    {"fuzz_dibwerk", "bmp"}, {"fuzz_res", "res"},    {"fuzz_kx_ani", "ani"}, {"fuzz_kx_pic", "pic"},
    {"fuzz_kx_rla", "rla"},  {"fuzz_kx_emf", "emf"}, {"fuzz_ini", "icl"},    {"fuzz_export", "ico"},
};

struct Sample {
    std::vector<char> bytes;
    std::string extension;
};

std::vector<char> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The corpus files, one target after another in turn, so that any prefix
// holds every kind.
std::vector<Sample> CorpusSamples() {
    std::vector<std::vector<Sample>> perTarget;
    for (const auto& [target, extension] : kExtensionOfTarget) {
        const fs::path folder = fs::path(FUZZ_CORPUS) / target;
        if (!fs::is_directory(folder)) continue;
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file() && entry.file_size() <= 256 * 1024) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        perTarget.emplace_back();
        for (const fs::path& file : files) perTarget.back().push_back({ReadBytes(file), extension});
    }
    std::vector<Sample> samples;
    for (size_t round = 0; samples.size() < kFiles; ++round) {
        bool any = false;
        for (const auto& files : perTarget) {
            if (round >= files.size()) continue;
            samples.push_back(files[round]);
            any = true;
        }
        if (!any) break;
    }
    samples.resize(std::min(samples.size(), kFiles));
    return samples;
}

// Copies of the samples cut short, with bytes overwritten, or under
// another target's extension.
Sample Variant(const std::vector<Sample>& originals, size_t k) {
    Sample s = originals[(k * 7) % originals.size()];
    uint32_t random = static_cast<uint32_t>(k) * 2654435761u + 12345u;
    auto next = [&random] { return random = random * 1664525u + 1013904223u; };
    switch (k % 3) {
        case 0:
            s.bytes.resize(s.bytes.size() * (1 + k % 7) / 8);
            break;
        case 1:
            for (uint32_t n = 0; n < 1 + k % 8 && !s.bytes.empty(); ++n)
                s.bytes[next() % s.bytes.size()] = static_cast<char>(next() >> 24);
            break;
        default: {
            auto other = kExtensionOfTarget.begin();
            std::advance(other, static_cast<long>(next() % kExtensionOfTarget.size()));
            s.extension = other->second;
        }
    }
    return s;
}

// Writes the 1,000 files into folder and returns their paths in order.
std::vector<std::string> WriteMalformedFiles(const std::string& folder) {
    const std::vector<Sample> originals = CorpusSamples();
    if (originals.empty()) return {};
    std::vector<Sample> samples = originals;
    for (size_t k = 0; samples.size() < kFiles; ++k) samples.push_back(Variant(originals, k));
    std::vector<std::string> paths;
    for (size_t i = 0; i < samples.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/%04zu.", i);
        paths.push_back(folder + name + samples[i].extension);
        std::ofstream(paths.back(), std::ios::binary)
            .write(samples[i].bytes.data(), static_cast<std::streamsize>(samples[i].bytes.size()));
    }
    return paths;
}

// The peak resident memory of this process so far (VmHWM), in bytes.
uint64_t PeakMemory() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stoull(line.substr(6)) * 1024;
    return 0;
}

// --- Other programs ----------------------------------------------------------

struct Outcome {
    std::string what;
    bool timedOut = false;
    int status = 0;
    uint64_t peak = 0;  // bytes
    double seconds = 0;
};

// The peak memory GNU time wrote for its child (its last line, in KiB), or 0.
uint64_t PeakFromTimeReport(const std::string& path) {
    std::ifstream in(path);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    return last.empty() || !std::isdigit(static_cast<unsigned char>(last[0])) ? 0 : std::stoull(last) * 1024;
}

// Runs each command (program and arguments) in a child process, two at a
// time, with output thrown away; a child still running after timeout is
// killed and counted as timed out. Each runs under GNU time, in a process
// group of its own: the peak memory the kernel reports for a spawned child
// includes its parent's (the address space it started from), time's own
// child starts from time's small one.
std::vector<Outcome> RunAll(const std::vector<std::vector<std::string>>& commands, std::chrono::seconds timeout) {
    struct Running {
        size_t index;
        Clock::time_point start;
        bool killed = false;
    };
    // The children get the same small quarantine as this process.
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) environment.emplace_back(*e);
    auto asan = std::find_if(environment.begin(), environment.end(),
                             [](const std::string& e) { return e.rfind("ASAN_OPTIONS=", 0) == 0; });
    if (asan == environment.end()) asan = environment.insert(environment.end(), "ASAN_OPTIONS=");
    *asan += ":quarantine_size_mb=16";
    // ImageMagick's worker threads each take a malloc arena of their own that
    // may keep up to 64 MiB resident, and on a busy machine one run peaks that
    // much higher than the next. One worker thread and two arenas keep the
    // children's peaks comparable from run to run, while memory kept per file
    // still shows.
    environment.emplace_back("MALLOC_ARENA_MAX=2");
    environment.emplace_back("MAGICK_THREAD_LIMIT=1");
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);

    std::vector<Outcome> outcomes(commands.size());
    std::map<pid_t, Running> running;
    size_t next = 0;
    posix_spawnattr_t ownGroup;
    posix_spawnattr_init(&ownGroup);
    posix_spawnattr_setflags(&ownGroup, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&ownGroup, 0);
    char reportTemplate[] = "/tmp/tavrin-peak-XXXXXX";
    const std::string reports = mkdtemp(reportTemplate);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    while (next < commands.size() || !running.empty()) {
        while (running.size() < 2 && next < commands.size()) {
            const std::string report = reports + "/" + std::to_string(next);
            std::vector<std::string> timed = {"/usr/bin/time", "-f", "%M", "-o", report};
            timed.insert(timed.end(), commands[next].begin(), commands[next].end());
            std::vector<char*> argv;
            for (const std::string& a : timed) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            pid_t pid = 0;
            outcomes[next].what = commands[next].back();
            if (posix_spawn(&pid, argv[0], &quiet, &ownGroup, argv.data(), envp.data()) == 0)
                running[pid] = {next, Clock::now()};
            else
                outcomes[next].status = -1;
            ++next;
        }
        int status = 0;
        const pid_t done = waitpid(-1, &status, WNOHANG);
        if (done > 0 && running.count(done)) {
            const Running r = running[done];
            running.erase(done);
            Outcome& o = outcomes[r.index];
            o.status = status;
            o.timedOut = r.killed;
            o.peak = PeakFromTimeReport(reports + "/" + std::to_string(r.index));
            o.seconds = std::chrono::duration<double>(Clock::now() - r.start).count();
            continue;
        }
        for (auto& [pid, r] : running)
            if (!r.killed && Clock::now() - r.start > timeout) {
                kill(-pid, SIGKILL);
                r.killed = true;
            }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    posix_spawn_file_actions_destroy(&quiet);
    posix_spawnattr_destroy(&ownGroup);
    fs::remove_all(reports);
    return outcomes;
}

// A run ended on its own, with one of the program's documented exit codes
// (GNU time passes a crash on as 128 + the signal).
void ExpectCleanExit(const Outcome& o, std::initializer_list<int> codes) {
    EXPECT_FALSE(o.timedOut) << o.what << " hung";
    ASSERT_TRUE(WIFEXITED(o.status)) << o.what << " ended by signal " << WTERMSIG(o.status);
    EXPECT_NE(std::find(codes.begin(), codes.end(), WEXITSTATUS(o.status)), codes.end())
        << o.what << " exit code " << WEXITSTATUS(o.status);
}

class ManyMalformed : public testing::Test {
protected:
    void SetUp() override {
        files_ = WriteMalformedFiles(dir_.path().toStdString());
        ASSERT_EQ(files_.size(), kFiles) << "no fuzz corpus under " << FUZZ_CORPUS;
    }
    QTemporaryDir dir_;
    std::vector<std::string> files_;
};

// The main window with every message box answered at once.
class QuietMain : public MainWindow {
public:
    explicit QuietMain(Settings& config) : MainWindow(config, "") {}
    int messages = 0;

    Answer AskYesNoCancel(const std::string&) override { return Answer::No; }
    void ShowMessage(const std::string&) override { ++messages; }
};

}  // namespace

TEST_F(ManyMalformed, ProgramOpensThemAllInOneRun) {
    // As for the children below: ImageMagick's worker threads each take a
    // malloc arena that may keep up to 64 MiB resident, so one worker thread
    // and two arenas keep the passes comparable while memory kept per file
    // still shows. ImageMagick starts on first use, after this.
    setenv("MAGICK_THREAD_LIMIT", "1", 1);
    mallopt(M_ARENA_MAX, 2);
    int argc = 1;
    char name[] = "test_ManyMalformed";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    Settings config(dir_.path().toStdString() + "/tavrin.ini");
    QuietMain form(config);
    form.Start({});

    // Three passes over the files: the first meets every file (and the
    // allocator sizes its pools for the largest ones; a sanitizer build's
    // allocator settles only during the second pass), and memory kept per
    // file would make the third pass peak above the second.
    constexpr int kPasses = 3;
    uint64_t peakAfter100 = 0;
    uint64_t peakAfterPass[kPasses] = {};
    double slowest = 0;
    int opened = 0;
    for (int pass = 0; pass < kPasses; ++pass) {
        for (size_t i = 0; i < files_.size(); ++i) {
            const auto start = Clock::now();
            opened += form.Doc().Open(files_[i]) ? 1 : 0;
            QApplication::processEvents();
            slowest = std::max(slowest, std::chrono::duration<double>(Clock::now() - start).count());
            if (pass == 0 && i + 1 == 100) peakAfter100 = PeakMemory();
        }
        peakAfterPass[pass] = PeakMemory();
    }
    EXPECT_GT(form.messages, 0);  // the failures were reported
    EXPECT_GT(opened, 0);         // and the sound files among them opened
    EXPECT_LT(slowest, 20.0);
    if (kGrowthIsJudged) {
        EXPECT_LT(peakAfterPass[2], peakAfterPass[1] + kGrowthAllowance)
            << "peak " << peakAfterPass[1] / kMiB << " MiB after 2000 files, " << peakAfterPass[2] / kMiB
            << " MiB after 3000";
    }
    RecordProperty("peak_mib_after_100", static_cast<int>(peakAfter100 / kMiB));
    RecordProperty("peak_mib_after_1000", static_cast<int>(peakAfterPass[0] / kMiB));
    RecordProperty("peak_mib_after_2000", static_cast<int>(peakAfterPass[1] / kMiB));
    RecordProperty("peak_mib_after_3000", static_cast<int>(peakAfterPass[2] / kMiB));
    RecordProperty("opened", opened);
}

// tavrin-cli lists the files a hundred at a time, then all of them in one
// run, then all of them twice over in one run. The last two runs are made
// three times each; the lowest peak over 2000 files is compared with the
// highest over 1000. Runs of the same files peak up to some 75 MiB apart
// (ImageMagick's per-thread heaps; the sanitizer build's allocator on a
// busy machine), while memory kept per file would lift every run over
// 2000 files above every run over 1000.
TEST_F(ManyMalformed, CommandLineToolListsThemAll) {
    constexpr int kRepeats = 3;
    std::vector<std::vector<std::string>> commands;
    for (size_t first = 0; first < files_.size(); first += 100) {
        commands.push_back({TAVRIN_CLI, "list"});
        commands.back().insert(commands.back().end(), files_.begin() + static_cast<long>(first),
                               files_.begin() + static_cast<long>(first + 100));
    }
    for (int repeat = 0; repeat < kRepeats; ++repeat)
        for (int passes = 1; passes <= 2; ++passes) {
            commands.push_back({TAVRIN_CLI, "list"});
            for (int pass = 0; pass < passes; ++pass)
                commands.back().insert(commands.back().end(), files_.begin(), files_.end());
        }
    const std::vector<Outcome> outcomes = RunAll(commands, std::chrono::seconds(120));
    for (const Outcome& o : outcomes) ExpectCleanExit(o, {0, 1});
    uint64_t once = 0, twice = UINT64_MAX;
    for (size_t k = outcomes.size() - 2 * kRepeats; k < outcomes.size(); k += 2) {
        once = std::max(once, outcomes[k].peak);
        twice = std::min(twice, outcomes[k + 1].peak);
    }
    if (kGrowthIsJudged) {
        EXPECT_LT(twice, once + kGrowthAllowance)
            << "peak " << once / kMiB << " MiB over 1000 files, " << twice / kMiB << " MiB over 2000";
    }
    RecordProperty("peak_mib_100_files", static_cast<int>(outcomes.front().peak / kMiB));
    RecordProperty("peak_mib_1000_files", static_cast<int>(once / kMiB));
    RecordProperty("peak_mib_2000_files", static_cast<int>(twice / kMiB));
}

// The thumbnailer runs once per file, as a file manager runs it.
TEST_F(ManyMalformed, ThumbnailerRunsOnEachOfThem) {
    std::vector<std::vector<std::string>> commands;
    const std::string output = dir_.path().toStdString() + "/thumbnail-";
    for (size_t i = 0; i < files_.size(); ++i)
        commands.push_back({TAVRIN_THUMBNAILER, "-s", "128", files_[i], output + std::to_string(i) + ".png"});
    const std::vector<Outcome> outcomes = RunAll(commands, std::chrono::seconds(60));
    uint64_t peak = 0;
    double slowest = 0;
    for (const Outcome& o : outcomes) {
        ExpectCleanExit(o, {0, 1});
        EXPECT_LT(o.peak, kPeakBound) << o.what;
        peak = std::max(peak, o.peak);
        slowest = std::max(slowest, o.seconds);
    }
    RecordProperty("peak_mib", static_cast<int>(peak / kMiB));
    RecordProperty("slowest_ms", static_cast<int>(slowest * 1000));
}

}  // namespace tavrin
