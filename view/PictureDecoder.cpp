/*
 * Decodes queued page bytes into pictures on one worker thread and keeps them by page id until the
 * owner takes them. Queue replaces the jobs not yet started and starts the thread on first use.
 * Work takes one job at a time, decodes it with mutex_ released, and keeps the result only if
 * Retain or Cancel did not drop the page meanwhile. Take and TakeReady hand pictures back and wake
 * the worker, which pauses while the pictures not taken reach maxBytes_. All shared state is
 * guarded by mutex_: workReady_ wakes the worker, and jobDone_ wakes a Take waiting on the page in
 * flight.
 */
#include "PictureDecoder.h"

#include "platform/IconImageDecoder.h"

#include <algorithm>

#include <pthread.h>

namespace tavrin {

namespace {

// Keep adds this figure and Take and Retain subtract the same figure, so readyBytes_ stays the sum
// over ready_.
int64_t BytesOf(const QImage& picture) { return picture.sizeInBytes(); }

}  // namespace

// A limit of zero or less becomes 1, so the worker still makes one picture before it pauses; it
// only waits once readyBytes_ has reached the limit.
PictureDecoder::PictureDecoder(int64_t maxBytes, Decode decode)
    : maxBytes_(std::max<int64_t>(1, maxBytes)), decode_(std::move(decode)) {}

PictureDecoder::~PictureDecoder() {
    {
        // stopping_ is set under the lock so that the worker's wait predicate sees it. The join
        // waits for a decode in progress, and that picture is then dropped with the rest of
        // ready_.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    workReady_.notify_all();
    if (worker_.joinable()) worker_.join();
}

QImage PictureDecoder::DecodePage(const Bytes& page) { return DecodeIconImage(page); }

void PictureDecoder::Queue(std::vector<Job> jobs) {
    {
        std::lock_guard lock(mutex_);
        // Jobs are replaced, not added to. A page already in ready_ or now running is skipped so
        // it is not decoded twice, and so is a job without bytes.
        jobs_.clear();
        for (Job& job : jobs)
            if (job.bytes && !ready_.contains(job.pageId) && running_ != job.pageId) jobs_.push_back(std::move(job));
        // With nothing to do, no thread is started.
        if (jobs_.empty()) return;
        if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
    }
    workReady_.notify_one();
}

std::vector<std::pair<uint64_t, QImage>> PictureDecoder::TakeReady() {
    std::vector<std::pair<uint64_t, QImage>> pictures;
    {
        std::lock_guard lock(mutex_);
        for (auto& [id, picture] : ready_) pictures.emplace_back(id, std::move(picture));
        ready_.clear();
        readyBytes_ = 0;
    }
    workReady_.notify_one();  // room again under maxBytes
    return pictures;
}

std::optional<QImage> PictureDecoder::Take(uint64_t pageId) {
    std::unique_lock lock(mutex_);
    // Rather than wait idle for the worker, decode the job it would take
    // next: the caller is bound to want that page soon too.
    while (running_ == pageId && !jobs_.empty()) {
        const Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        QImage picture = Run(job);
        lock.lock();
        Keep(job.pageId, std::move(picture));
    }
    // The predicate is checked first, so this returns at once when the page is not running.
    jobDone_.wait(lock, [&] { return running_ != pageId; });
    if (const auto it = ready_.find(pageId); it != ready_.end()) {
        QImage picture = std::move(it->second);
        readyBytes_ -= BytesOf(picture);
        ready_.erase(it);
        lock.unlock();
        workReady_.notify_one();  // room again under maxBytes
        return picture;
    }
    // The page was neither made nor in flight, so a queued job for it is dropped.
    std::erase_if(jobs_, [&](const Job& job) { return job.pageId == pageId; });
    return std::nullopt;
}

void PictureDecoder::Retain(const std::unordered_set<uint64_t>& live) {
    {
        std::lock_guard lock(mutex_);
        std::erase_if(jobs_, [&](const Job& job) { return !live.contains(job.pageId); });
        for (auto it = ready_.begin(); it != ready_.end();) {
            if (live.contains(it->first)) {
                ++it;
            } else {
                readyBytes_ -= BytesOf(it->second);
                it = ready_.erase(it);
            }
        }
        // A decode in flight cannot be stopped; clearing runningWanted_ makes Work throw its
        // picture away.
        if (running_ && !live.contains(*running_)) runningWanted_ = false;
    }
    workReady_.notify_one();
}

void PictureDecoder::Cancel() {
    {
        std::lock_guard lock(mutex_);
        jobs_.clear();
        ready_.clear();
        readyBytes_ = 0;
        runningWanted_ = false;
    }
    workReady_.notify_one();
}

int PictureDecoder::Pending() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(jobs_.size());
}

int PictureDecoder::Ready() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(ready_.size());
}

int64_t PictureDecoder::ReadyBytes() {
    std::lock_guard lock(mutex_);
    return readyBytes_;
}

QImage PictureDecoder::Run(const Job& job) const {
    try {
        return decode_(*job.bytes);
    } catch (...) {
        return QImage();  // shown as nothing, as a page that cannot be decoded is
    }
}

void PictureDecoder::Keep(uint64_t pageId, QImage picture) {
    readyBytes_ += BytesOf(picture);
    ready_.emplace(pageId, std::move(picture));
}

void PictureDecoder::Work() {
    pthread_setname_np(pthread_self(), "tavrin-pictures");  // for top and perf
    std::unique_lock lock(mutex_);
    for (;;) {
        // The worker sleeps while there are no jobs or the pictures not taken fill maxBytes_.
        // Queue, Take, TakeReady, Retain and Cancel notify it.
        workReady_.wait(lock, [&] { return stopping_ || (!jobs_.empty() && readyBytes_ < maxBytes_); });
        if (stopping_) return;
        const Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // running_ is set before unlocking so that Queue skips this page and Take waits for it.
        running_ = job.pageId;
        runningWanted_ = true;
        lock.unlock();
        QImage picture = Run(job);
        lock.lock();
        if (runningWanted_) Keep(job.pageId, std::move(picture));
        running_.reset();
        // Wakes a Take that is waiting for this page.
        jobDone_.notify_all();
    }
}

}  // namespace tavrin
