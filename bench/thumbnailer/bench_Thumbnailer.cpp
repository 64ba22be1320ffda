// A thumbnail of a 15 MB module whose first icon group holds a 256 x 256
// PNG page: tavrin-thumbnailer as a file manager runs it at 256 pixels (the
// page passed on, straight from the file) and at 128 (the page decoded and
// scaled by the render part), the pipeline other thumbnailers run
// (wrestool extracts the group, icotool the page, convert scales it: four
// processes with the shell), the program's start alone, and in-process the
// thumbnail's own work beside the whole-module read of the registry that
// the thumbnailer made before.
//
// The module is built at start the way bench/compare.sh builds its modules:
// icon files made of the NSIS icons, each with a 16 x 16 page of its own
// colour, put together by mingw's windres and ld; the first group, named
// so that it sorts first, is nsis3-install.ico with its PNG page.

#include "platform/ErrorAdapter.h"
#include "model/IcoFile.h"
#include "model/IconList.h"
#include "plugins/FormatRegistry.h"
#include "thumbnailer/DirectThumbnail.h"
#include "thumbnailer/FirstIcon.h"
#include "thumbnailer/Thumbnail.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace tavrin {

namespace {

constexpr int kGroups = 1100;  // about 15 MB of icons
const QString kNsisIcons = "/usr/share/nsis/Contrib/Graphics/Icons";

const QTemporaryDir& Folder() {
    static const QTemporaryDir folder;
    return folder;
}

std::string InFolder(const QString& name) { return Folder().filePath(name).toStdString(); }

[[noreturn]] void GiveUp(const char* why) {
    std::fprintf(stderr, "bench_thumbnailer: %s\n", why);
    std::exit(2);
}

// A 16 x 16 page of 32 bits in one colour, with its AND mask.
Bytes SolidPage(uint32_t colour) {
    Bytes page;
    for (uint32_t v : {40u, 16u, 32u}) PutU32(page, v);
    PutU16(page, 1);
    PutU16(page, 32);
    for (uint32_t v : {0u, 16u * 16u * 4u + 64u, 0u, 0u, 0u, 0u}) PutU32(page, v);
    for (int i = 0; i < 256; ++i) PutU32(page, colour);
    page.resize(page.size() + 64, 0);
    return page;
}

Bytes ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) GiveUp("an NSIS icon cannot be read (is nsis installed?)");
    const QByteArray bytes = file.readAll();
    return Bytes(bytes.begin(), bytes.end());
}

void WriteAll(const QString& path, std::span<const uint8_t> bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size()))
        GiveUp("the scratch folder cannot be written");
}

std::string BuildModule() {
    const QDir folder(Folder().path());
    const QStringList bases = QDir(kNsisIcons).entryList({"*.ico"}, QDir::Files, QDir::Name);
    if (bases.isEmpty()) GiveUp("no NSIS icons (is nsis installed?)");
    std::vector<Bytes> baseIcons;
    for (const QString& base : bases) baseIcons.push_back(ReadAll(kNsisIcons + "/" + base));
    QString script = "A_FIRST ICON \"" + kNsisIcons + "/nsis3-install.ico\"\n";
    for (int i = 0; i < kGroups; ++i) {
        Icon icon;
        icon.AddImage(SolidPage(0xFF000000u | ((uint32_t(i) * 2654435761u) & 0xFFFFFFu)));
        ReadIcoStream(baseIcons[size_t(i) % baseIcons.size()], icon);
        const QString name = QString("%1.ico").arg(i, 5, 10, QChar('0'));
        WriteAll(folder.filePath(name), IcoStream(icon));
        script += "I" + name.chopped(4) + " ICON \"" + name + "\"\n";
    }
    const QByteArray text = script.toUtf8();
    WriteAll(folder.filePath("module.rc"),
             std::span(reinterpret_cast<const uint8_t*>(text.data()), size_t(text.size())));
    QProcess windres;
    windres.setWorkingDirectory(folder.path());
    windres.start("x86_64-w64-mingw32-windres", {"--preprocessor=cpp", "-O", "coff", "-o", "module.res", "module.rc"});
    if (!windres.waitForFinished(600000) || windres.exitCode() != 0)
        GiveUp("windres failed (binutils-mingw-w64-x86-64?)");
    const std::string module = InFolder("module.dll");
    if (QProcess::execute("x86_64-w64-mingw32-ld", {"--dll", "-e", "0", "-o", QString::fromStdString(module),
                                                    folder.filePath("module.res")}) != 0)
        GiveUp("ld failed");
    return module;
}

const std::string& Module() {
    static const std::string path = BuildModule();
    return path;
}

// Runs a program to its end, its output thrown away. (Its peak memory is
// measured with GNU time, docs/performance.md: the kernel's figure for a
// spawned child includes its parent's.)
bool Spawn(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void RunProcess(benchmark::State& state, const std::vector<std::string>& command) {
    for (auto _ : state)
        if (!Spawn(command)) state.SkipWithError(("failed: " + command.front()).c_str());
}

void BM_Thumbnailer_Module256(benchmark::State& state) {
    RunProcess(state, {TAVRIN_THUMBNAILER, "-s", "256", Module(), InFolder("ours.png")});
}

void BM_Thumbnailer_Module128(benchmark::State& state) {
    RunProcess(state, {TAVRIN_THUMBNAILER, "-s", "128", Module(), InFolder("ours128.png")});
}

void BM_IcoutilsPipeline_Module256(benchmark::State& state) {
    const std::string script =
        "wrestool -x -t14 -n A_FIRST \"$1\" > \"$2/first.ico\" && "
        "icotool -x -w 256 -o \"$2/first.png\" \"$2/first.ico\" 2> /dev/null && "
        "convert \"$2/first.png\" -resize 256x256 \"$2/theirs.png\"";
    RunProcess(state, {"sh", "-c", script, "sh", Module(), Folder().path().toStdString()});
}

// The floor of any run: the program starting and ending.
void BM_ThumbnailerStart(benchmark::State& state) { RunProcess(state, {TAVRIN_THUMBNAILER, "--help"}); }

// The program's own work at 256 pixels, without the process around it.
void BM_DirectThumbnail_Module256(benchmark::State& state) {
    for (auto _ : state) {
        const std::optional<Bytes> png = DirectThumbnail(Module(), 256);
        if (!png) state.SkipWithError("no page to pass on");
        benchmark::DoNotOptimize(png->data());
    }
}

// The render part's work at 128 pixels (read, decode, scale, encode).
void BM_FirstIconAndRender_Module128(benchmark::State& state) {
    for (auto _ : state) {
        FirstIcon icon;
        std::string error;
        Bytes png;
        if (!icon.Open(Module(), error) || !RenderThumbnail(icon, 128, png, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(png.data());
    }
}

// What the thumbnailer read before: every icon of the module, through the registry.
void BM_RegistryWholeModule(benchmark::State& state) {
    FormatRegistry registry;
    registry.Init("", "");
    for (auto _ : state) {
        IconList list;
        std::string failure;
        if (!CaptureFailure(failure, [&] { registry.OpenFile(list, Module()); })) state.SkipWithError(failure.c_str());
        benchmark::DoNotOptimize(list.Count());
    }
}

}  // namespace

BENCHMARK(BM_Thumbnailer_Module256)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Thumbnailer_Module128)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IcoutilsPipeline_Module256)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ThumbnailerStart)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DirectThumbnail_Module256)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FirstIconAndRender_Module128)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RegistryWholeModule)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace tavrin
