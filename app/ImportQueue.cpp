#include "ImportQueue.h"

#include "model/IconList.h"
#include "plugins/Importer.h"

#include <algorithm>

namespace tavrin {

namespace {

// A sleeping worker is woken once this many files wait for it, not for
// every file: each wake-up costs about what reading a small icon does.
constexpr size_t kWakeBatch = 4;

}  // namespace

struct ImportQueue::Job {
    std::string path;
    const Importer* importer = nullptr;  // the registry's
    bool onWorker = false;
    bool done = false;
    bool imported = false;
    int count = 0;
    IconList icons;
};

ImportQueue::ImportQueue(int workers, int maxPending) : maxPending_(static_cast<size_t>(std::max(1, maxPending))) {
    for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
}

ImportQueue::~ImportQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        work_.clear();
    }
    workReady_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void ImportQueue::Import(Job& job) {
    try {
        job.count = job.importer->ReadIcons(job.path, job.icons);
        job.imported = true;
    } catch (...) {
        job.imported = false;  // a file that fails is skipped like any other
    }
}

void ImportQueue::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        workReady_.wait(lock, [this] { return stopping_ || !work_.empty(); });
        if (stopping_) return;
        Job* job = work_.front();
        work_.pop_front();
        lock.unlock();
        Import(*job);
        lock.lock();
        job->done = true;
        jobDone_.notify_all();
    }
}

void ImportQueue::Add(std::string path, const Importer& importer, const Take& take) {
    auto job = std::make_unique<Job>();
    job->path = std::move(path);
    job->importer = &importer;
    job->onWorker = !threads_.empty() && importer.Capabilities().concurrent;
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        if (job->onWorker) {
            work_.push_back(job.get());
            wake = work_.size() >= kWakeBatch;
        }
        jobs_.push_back(std::move(job));
    }
    if (wake) workReady_.notify_one();
    Collect(maxPending_, take);
}

void ImportQueue::Collect(size_t keep, const Take& take) {
    std::unique_lock lock(mutex_);
    while (!jobs_.empty()) {
        Job& front = *jobs_.front();
        if (!front.onWorker || front.done) {
            std::unique_ptr<Job> job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            if (!job->onWorker) Import(*job);  // its turn has come
            Result result{job->icons, job->imported, job->count};
            take(result);
            lock.lock();
            continue;
        }
        if (jobs_.size() <= keep) return;
        if (work_.empty()) {
            jobDone_.wait(lock, [&front] { return front.done; });
            continue;
        }
        // Rather than wait for the oldest file, read the next one no worker
        // has started.
        Job* next = work_.front();
        work_.pop_front();
        lock.unlock();
        Import(*next);
        lock.lock();
        next->done = true;
    }
}

}  // namespace tavrin
