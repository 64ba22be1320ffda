#pragma once
// ProgressBar: one line on standard error that shows how far a run has
// come: files done of all, icons written, the time elapsed and the time
// left as the pace so far promises. It is drawn only where it is shown
// (standard error is a terminal, no --quiet), and only for runs of several
// files or of more than 100 icons; it is redrawn at most ten times a
// second, cut to the terminal's width, steps aside for messages and is
// erased at the end, so that what remains on the terminal is what a script
// would have read.

#include <chrono>
#include <ostream>
#include <string>

namespace tavrin {

namespace cli {

// Where a run stands.
struct Progress {
    int files = 0;  // in the run
    int filesDone = 0;
    int icons = 0;      // written so far (or joined, for pack)
    int fileIcons = 0;  // of the file being written (or of the run, after the files), once known
    int fileIconsDone = 0;
};

// The line for progress after elapsed: "[######..............] 3/10 files,
// 1234 icons, 0:12 elapsed, 0:28 left". Icons are left out
// where a command writes none; the time left once a second has passed and
// some work is done.
std::string ProgressLine(const Progress& progress, bool countsIcons, std::chrono::milliseconds elapsed);
// The line while folders are searched: "searching: 120 folders, 35 files
// found, 0:02 elapsed".
std::string SearchLine(int folders, int found, std::chrono::milliseconds elapsed);

class ProgressBar {
public:
    // out: standard output, flushed before the line is drawn so that the
    // two never share a line on one terminal. shown: standard error is a
    // terminal and the user did not ask for quiet. countsIcons: the run
    // writes icons, and says how many.
    ProgressBar(std::ostream& out, std::ostream& err, int files, bool shown, bool countsIcons = false);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    // While folders are searched, before the run's files are known: the
    // folders searched and files found so far. Shown once a search takes
    // longer than a moment.
    void Searched(int folders, int found);
    // Counts one file done.
    void Step();
    // The icons about to be written: those of the file being written, or,
    // once every file is done, all of the run's (export writes them last).
    void StartIcons(int count);
    // Counts icons written.
    void IconsWritten(int count = 1);
    // err or out, with the line erased so that what is written starts on a
    // clean line.
    std::ostream& Messages();
    std::ostream& Output();

private:
    bool Wanted() const;
    void Draw(bool now);
    void Clear();

    std::ostream& out_;
    std::ostream& err_;
    Progress progress_;
    int searchedFolders_ = -1;  // -1: not searching
    int foundFiles_ = 0;
    const bool shown_;
    const bool countsIcons_;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point drawnAt_{};
    bool drawn_ = false;
};

}  // namespace cli

}  // namespace tavrin
