// The program opening a big library: the real `tavrin` binary started with
// the shared 5,000-icon library (115 MB, bench/support/SampleLibrary.h) on
// its command line, offscreen, timed from just before the process is
// started until it reports the first paint of its icon grid, and on until
// it reports every page of the library read (TAVRIN_STARTUP_REPORT, see
// app/StartupReport.h); its peak memory over the whole run is the child's
// maximum resident set from wait4. The program's own view of the first
// paint (in 10 ms steps) is reported beside.
//
// Goals: the first paint within 300 ms of the start, the peak resident set
// at most 1.5 times the file's size.

#include "app/StartupReport.h"
#include "bench/support/SampleLibrary.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tavrin {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const bench::SampleLibrary& Sample() {
    static const bench::SampleLibrary library("tavrin-bench-open-5000.icl");
    return library;
}

// The program beside this benchmark in build/bin.
std::string ProgramPath() { return (fs::read_symlink("/proc/self/exe").parent_path() / "tavrin").string(); }

struct Run {
    double firstPaintMs = -1;  // spawn to the first report line
    double everyPageMs = -1;   // spawn to the second
    double reportedMs = -1;    // the first paint as the program saw it (10 ms steps)
    double peakKiB = 0;        // the child's maximum resident set
    int status = 0;
    bool Complete() const { return firstPaintMs >= 0 && everyPageMs >= 0; }
};

// The moment a whole line starting with what has come, once.
bool LineArrived(const std::string& text, std::string_view what, double& at, double now, double* figure = nullptr) {
    const size_t found = text.find(what);
    if (at >= 0 || found == std::string::npos || text.find('\n', found) == std::string::npos) return false;
    at = now;
    if (figure) *figure = std::atof(text.c_str() + found + what.size());
    return true;
}

// Reads the child's stderr to its end, noting when each report line came.
void ReadReport(int fd, Clock::time_point start, Run& run) {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
        const double now = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        text.append(buffer, static_cast<size_t>(got));
        LineArrived(text, StartupReport::kFirstPaint, run.firstPaintMs, now, &run.reportedMs);
        LineArrived(text, StartupReport::kEveryPage, run.everyPageMs, now);
    }
}

// Starts the program with arguments (a library, or none).
Run OpenInProgram(std::vector<std::string> arguments, const std::string& configFile) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0 && std::strncmp(*e, "TAVRIN_CONFIG=", 14) != 0)
            env.emplace_back(*e);
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back(std::string(StartupReport::kVariable) + "=1");
    env.push_back("TAVRIN_CONFIG=" + configFile);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    const std::string program = ProgramPath();
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    Run run;
    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        throw std::runtime_error("cannot start " + program);
    }
    ReadReport(pipeFds[0], start, run);
    ::close(pipeFds[0]);
    rusage usage{};
    ::wait4(pid, &run.status, 0, &usage);
    run.peakKiB = static_cast<double>(usage.ru_maxrss);
    return run;
}

void BM_OpenInProgram(benchmark::State& state) {
    const bench::SampleLibrary& lib = Sample();
    QTemporaryDir scratch;
    const std::string config = scratch.filePath("tavrin.ini").toStdString();
    double peak = 0, reported = 0, everyPage = 0;
    for (auto _ : state) {
        const Run run = OpenInProgram({lib.path}, config);
        if (!run.Complete() || !WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) {
            state.SkipWithError("the program did not report its start");
            break;
        }
        state.SetIterationTime(run.firstPaintMs / 1000.0);
        peak = std::max(peak, run.peakKiB);
        reported += run.reportedMs;
        everyPage += run.everyPageMs;
    }
    const double runs = std::max<double>(1, static_cast<double>(state.iterations()));
    const double fileKiB = static_cast<double>(lib.size) / 1024.0;
    state.counters["file_MB"] = static_cast<double>(lib.size) / 1e6;
    state.counters["peak_MB"] = peak * 1024.0 / 1e6;
    state.counters["peak_per_file"] = peak / fileKiB;
    state.counters["own_report_ms"] = reported / runs;
    state.counters["every_page_ms"] = everyPage / runs;
}

// The same program with no file: what starting it costs by itself.
void BM_StartEmpty(benchmark::State& state) {
    QTemporaryDir scratch;
    const std::string config = scratch.filePath("tavrin.ini").toStdString();
    double peak = 0;
    for (auto _ : state) {
        const Run run = OpenInProgram({}, config);
        if (!run.Complete()) {
            state.SkipWithError("the program did not report its start");
            break;
        }
        state.SetIterationTime(run.firstPaintMs / 1000.0);
        peak = std::max(peak, run.peakKiB);
    }
    state.counters["peak_MB"] = peak * 1024.0 / 1e6;
}

}  // namespace

BENCHMARK(BM_StartEmpty)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_OpenInProgram)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace tavrin
