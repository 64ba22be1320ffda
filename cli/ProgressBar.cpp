#include "ProgressBar.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace cli {

namespace {

constexpr int kBarWidth = 20;
constexpr int kIconsWorthALine = 100;  // a single file with more icons shows the line
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);
constexpr auto kSearchUnseen = std::chrono::milliseconds(300);  // a quicker search shows no line

// "0:07", "12:34", "1:02:03".
std::string Duration(long long seconds) {
    const auto two = [](long long n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    const long long hours = seconds / 3600, minutes = seconds / 60 % 60;
    if (hours > 0) return std::to_string(hours) + ":" + two(minutes) + ":" + two(seconds % 60);
    return std::to_string(minutes) + ":" + two(seconds % 60);
}

// The part of the run done, from 0 to 1: the files done, the one being
// written counted by its icons; once all files are done, the icons of the
// run written after them.
double Done(const Progress& p) {
    const double icons = p.fileIcons > 0 ? std::min(1.0, double(p.fileIconsDone) / p.fileIcons) : 0;
    if (p.filesDone >= p.files) return p.fileIcons > 0 ? icons : 1;
    return std::clamp((p.filesDone + icons) / p.files, 0.0, 1.0);
}

// The width of the terminal standard error shows, 0 when unknown. A line
// longer than that would wrap, and the next one would not replace it.
size_t TerminalColumns() {
    winsize size{};
    return ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}

}  // namespace

std::string ProgressLine(const Progress& progress, bool countsIcons, std::chrono::milliseconds elapsed) {
    const double done = Done(progress);
    const int filled = static_cast<int>(done * kBarWidth);
    std::string line = "[" + std::string(static_cast<size_t>(filled), '#') +
                       std::string(static_cast<size_t>(kBarWidth - filled), '.') + "] " +
                       std::to_string(progress.filesDone) + "/" + std::to_string(progress.files) + " files";
    if (countsIcons) line += ", " + std::to_string(progress.icons) + (progress.icons == 1 ? " icon" : " icons");
    const long long seconds = elapsed.count() / 1000;
    line += ", " + Duration(seconds) + " elapsed";
    if (seconds >= 1 && done > 0 && done < 1) {
        const long long left = std::llround(double(elapsed.count()) * (1 - done) / done / 1000);
        line += ", " + Duration(left) + " left";
    }
    return line;
}

std::string SearchLine(int folders, int found, std::chrono::milliseconds elapsed) {
    return "searching: " + std::to_string(folders) + (folders == 1 ? " folder, " : " folders, ") +
           std::to_string(found) + (found == 1 ? " file" : " files") + " found, " + Duration(elapsed.count() / 1000) +
           " elapsed";
}

ProgressBar::ProgressBar(std::ostream& out, std::ostream& err, int files, bool shown, bool countsIcons)
    : out_(out), err_(err), shown_(shown), countsIcons_(countsIcons) {
    progress_.files = files;
    Draw(true);
}

ProgressBar::~ProgressBar() { Clear(); }

void ProgressBar::Searched(int folders, int found) {
    searchedFolders_ = folders;
    foundFiles_ = found;
    if (std::chrono::steady_clock::now() - start_ >= kSearchUnseen) Draw(false);
}

void ProgressBar::Step() {
    ++progress_.filesDone;
    progress_.fileIcons = progress_.fileIconsDone = 0;
    // The last file is always drawn, so that the line ends where the run does.
    Draw(progress_.filesDone == progress_.files);
}

void ProgressBar::StartIcons(int count) {
    progress_.fileIcons = count;
    progress_.fileIconsDone = 0;
    Draw(false);
}

void ProgressBar::IconsWritten(int count) {
    progress_.icons += count;
    progress_.fileIconsDone += count;
    Draw(false);
}

std::ostream& ProgressBar::Messages() {
    Clear();
    return err_;
}

std::ostream& ProgressBar::Output() {
    Clear();
    return out_;
}

bool ProgressBar::Wanted() const {
    return shown_ && (searchedFolders_ >= 0 || progress_.files > 1 || progress_.fileIcons > kIconsWorthALine ||
                      progress_.icons > kIconsWorthALine);
}

void ProgressBar::Draw(bool now) {
    if (!Wanted()) return;
    const auto time = std::chrono::steady_clock::now();
    // Also after the line stepped aside: a run that prints much would
    // otherwise redraw it after every line.
    if (!now && time - drawnAt_ < kRedrawEvery) return;
    out_.flush();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(time - start_);
    std::string line = searchedFolders_ >= 0 ? SearchLine(searchedFolders_, foundFiles_, elapsed)
                                             : ProgressLine(progress_, countsIcons_, elapsed);
    if (const size_t columns = TerminalColumns(); columns > 1 && line.size() >= columns) line.resize(columns - 1);
    err_ << "\r" << line << "\033[K" << std::flush;
    drawn_ = true;
    drawnAt_ = time;
}

void ProgressBar::Clear() {
    if (!drawn_) return;
    err_ << "\r\033[K" << std::flush;
    drawn_ = false;
}

}  // namespace cli

}  // namespace tavrin
