#pragma once
// FileWorkers: a command's work on each of many input files, done by
// several threads at once, the results handed on in input order on the
// calling thread.
//
// Every worker thread reads through a registry of its own, set up like the
// command's: importers and the registry keep their last error in
// themselves, so one registry is never used by two threads. What a worker
// makes goes back to the calling thread, which alone writes output and
// files, in the order of the inputs, so a run with several workers prints
// and writes exactly what a run with one does.
//
// Memory stays bounded: a worker starts a file only while it lies fewer
// than kFilesInFlightPerWorker files per worker ahead of the next one to be
// handed on, so a slow file holds back only that many finished ones.

#include "plugins/FormatRegistry.h"

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace tavrin {

namespace cli {

constexpr int kMaxWorkers = 256;
constexpr int kFilesInFlightPerWorker = 2;

// The number of cores this process may run on (its CPU affinity, so that
// `taskset -c 0` gives 1), from 1 to kMaxWorkers.
int DefaultWorkerCount();

// Called once before the first worker thread starts: ImageMagick then
// decodes each picture on one thread, as the workers already share the
// cores among themselves. A limit the user set is kept.
void LimitLibraryThreads();

template <typename Result>
class FileWorkers {
public:
    // work(registry, index): the result for input index, on any thread, read
    // through registry. deliver(index, result): on the calling thread, in
    // input order; false stops the run (no further input is started).
    using Work = std::function<Result(FormatRegistry& registry, size_t index)>;
    using Deliver = std::function<bool(size_t index, Result& result)>;

    // registry: the command's; workers' registries are set up like it.
    FileWorkers(FormatRegistry& registry, int workers) : registry_(registry), workers_(std::max(workers, 1)) {}
    FileWorkers(const FileWorkers&) = delete;
    FileWorkers& operator=(const FileWorkers&) = delete;

    // Runs work for inputs 0 .. count - 1. One worker (or one input) works on
    // the calling thread with the command's registry, as a plain loop.
    // An exception thrown by work or deliver stops the run and is rethrown.
    void Run(size_t count, const Work& work, const Deliver& deliver) {
        const auto threads = std::min(static_cast<size_t>(workers_), count);
        if (threads <= 1) {
            RunHere(count, work, deliver);
            return;
        }
        count_ = count;
        window_ = threads * kFilesInFlightPerWorker;
        slots_.clear();
        slots_.resize(window_);
        next_ = handedOn_ = 0;
        stopping_ = false;
        // Set up here, before any thread starts, so that a failure is simply thrown.
        std::vector<std::unique_ptr<FormatRegistry>> registries;
        for (size_t i = 0; i < threads; ++i) {
            registries.push_back(std::make_unique<FormatRegistry>());
            registries.back()->Init(registry_.PluginFolder, registry_.ConfigFile);
        }
        LimitLibraryThreads();
        Threads pool(*this);
        for (auto& registry : registries) {
            if (!pool.Start([this, &registry, &work] { WorkOn(*registry, work); })) break;
        }
        if (pool.Empty()) {
            RunHere(count, work, deliver);  // no thread could be started
            return;
        }
        HandOn(deliver);
    }

private:
    struct Slot {
        std::optional<Result> result;
        std::exception_ptr failure;
        bool ready = false;
    };

    // The started threads; stops and joins them however the run ends.
    class Threads {
    public:
        explicit Threads(FileWorkers& owner) : owner_(owner) {}
        Threads(const Threads&) = delete;
        Threads& operator=(const Threads&) = delete;
        ~Threads() {
            owner_.Stop();
            for (std::thread& thread : threads_) thread.join();
        }
        template <typename Body>
        bool Start(Body body) {
            try {
                threads_.emplace_back(std::move(body));
                return true;
            } catch (const std::system_error&) {
                return false;  // the system has no thread to spare: fewer workers
            }
        }
        bool Empty() const { return threads_.empty(); }

    private:
        FileWorkers& owner_;
        std::vector<std::thread> threads_;
    };

    void RunHere(size_t count, const Work& work, const Deliver& deliver) {
        for (size_t i = 0; i < count; ++i) {
            Result result = work(registry_, i);
            if (!deliver(i, result)) return;
        }
    }

    // A worker thread: takes the next input while it is within the window.
    void WorkOn(FormatRegistry& registry, const Work& work) {
        std::unique_lock lock(mutex_);
        for (;;) {
            roomFreed_.wait(lock, [&] { return stopping_ || next_ >= count_ || next_ < handedOn_ + window_; });
            if (stopping_ || next_ >= count_) return;
            const size_t index = next_++;
            lock.unlock();
            Slot made;
            try {
                made.result.emplace(work(registry, index));
            } catch (...) {
                made.failure = std::current_exception();
            }
            made.ready = true;
            lock.lock();
            slots_[index % window_] = std::move(made);
            resultReady_.notify_all();
        }
    }

    // The calling thread: each result in input order, as soon as it is ready.
    void HandOn(const Deliver& deliver) {
        for (size_t i = 0; i < count_; ++i) {
            Slot slot;
            {
                std::unique_lock lock(mutex_);
                Slot& waiting = slots_[i % window_];
                resultReady_.wait(lock, [&] { return waiting.ready; });
                slot = std::move(waiting);
                waiting = Slot{};
                handedOn_ = i + 1;
            }
            roomFreed_.notify_all();
            if (slot.failure) std::rethrow_exception(slot.failure);
            if (!deliver(i, *slot.result)) return;
        }
    }

    void Stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        roomFreed_.notify_all();
    }

    FormatRegistry& registry_;
    const int workers_;
    std::mutex mutex_;
    std::condition_variable roomFreed_;    // workers wait here for the window to move
    std::condition_variable resultReady_;  // the calling thread waits here for its next result
    std::vector<Slot> slots_;              // input i waits in slot i % window_
    size_t count_ = 0;
    size_t window_ = 0;
    size_t next_ = 0;      // the next input to start
    size_t handedOn_ = 0;  // inputs before this one are handed on
    bool stopping_ = false;
};

}  // namespace cli

}  // namespace tavrin
