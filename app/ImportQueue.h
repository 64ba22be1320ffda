#pragma once
// ImportQueue: the files a folder search meets, read on worker threads
// while the search walks on, their icons handed back in the order the
// files were met, so that the result is the one reading them one after the
// other gives. When the walk runs ahead of the workers, it reads files
// itself rather than wait.
//
// Importers whose capabilities say they may be called from several threads
// at once (the built-ins) run on workers, all sharing the registry's
// importer; any other (a plug-in) reads its file on the caller's thread
// when the file's turn comes.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tavrin {

class Importer;
class IconList;

class ImportQueue {
public:
    // workers: threads that read files (0: every file is read on the
    // caller's thread when it is collected). maxPending: how many files may
    // wait to be collected before Add waits for the oldest.
    ImportQueue(int workers, int maxPending);
    // Waits for the files being read; results not collected are dropped.
    ~ImportQueue();
    ImportQueue(const ImportQueue&) = delete;
    ImportQueue& operator=(const ImportQueue&) = delete;

    // The icons of one file, as its importer appended them, and what the
    // import returned; a failure thrown by the importer counts as false.
    struct Result {
        IconList& icons;
        bool imported;
        int count;
    };
    using Take = std::function<void(Result&)>;

    // Appends path, to be read by importer (the registry's), then collects
    // what is finished; while more than maxPending files are left, waits
    // for the oldest.
    void Add(std::string path, const Importer& importer, const Take& take);
    // Hands every finished file at the front to take, in the order added;
    // while more than keep files are left, reads files no worker has
    // started yet, or waits for the oldest.
    void Collect(size_t keep, const Take& take);

    int Workers() const { return static_cast<int>(threads_.size()); }

private:
    struct Job;

    void Work();
    static void Import(Job& job);

    const size_t maxPending_;
    std::mutex mutex_;
    std::condition_variable workReady_;
    std::condition_variable jobDone_;
    std::deque<std::unique_ptr<Job>> jobs_;  // in the order added, not yet collected
    std::deque<Job*> work_;                  // jobs for workers, not yet started
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace tavrin
