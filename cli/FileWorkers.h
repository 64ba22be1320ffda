#pragma once
// FileWorkers: a command's work on each of many input files, done by
// several worker processes at once, the results handed on in input order
// in the calling process, which alone writes output and files. So a run
// with several workers prints and writes exactly what a run with one does.
//
// Worker processes rather than threads: ImageMagick 6 holds one lock
// around every PNG it decodes, so threads would decode pictures one at a
// time; each process has an ImageMagick of its own, and importers,
// registries and plug-ins need not be safe to share (docs/performance.md).
//
// A result travels back as a WorkerMessage: its type has
//   void Write(MessageWriter&) const;  and  static Result Read(MessageReader&);
// One worker (or one input) works in the calling process, as a plain loop.

#include "WorkerMessage.h"
#include "WorkerProcesses.h"

#include <algorithm>
#include <cstddef>
#include <functional>

namespace tavrin {

namespace cli {

constexpr int kMaxWorkers = 256;
// Inputs started per worker beyond the next one to be handed on, at most.
constexpr int kFilesInFlightPerWorker = 2;

// The number of cores this process may run on (its CPU affinity, so that
// `taskset -c 0` gives 1), from 1 to kMaxWorkers.
int DefaultWorkerCount();

// Called before the workers start: ImageMagick then decodes each picture
// on one thread, as the workers already share the cores among themselves.
// A limit the user set is kept.
void LimitLibraryThreads();

template <typename Result>
class FileWorkers {
public:
    // work(index): the result for input index, in a worker. deliver(index,
    // result): in the calling process, in input order; false stops the run
    // (no further input is started).
    using Work = std::function<Result(size_t index)>;
    using Deliver = std::function<bool(size_t index, Result& result)>;

    explicit FileWorkers(int workers) : workers_(std::max(workers, 1)) {}

    void Run(size_t count, const Work& work, const Deliver& deliver) const {
        const auto processes = std::min(static_cast<size_t>(workers_), count);
        if (processes <= 1) {
            for (size_t i = 0; i < count; ++i) {
                Result result = work(i);
                if (!deliver(i, result)) return;
            }
            return;
        }
        LimitLibraryThreads();
        WorkerProcesses children(static_cast<int>(processes), processes * kFilesInFlightPerWorker);
        children.Run(
            count,
            [&](size_t i) {
                MessageWriter message;
                work(i).Write(message);
                return message.Take();
            },
            [&](size_t i, std::span<const uint8_t> bytes) {
                MessageReader message(bytes);
                Result result = Result::Read(message);
                return deliver(i, result);
            });
    }

private:
    const int workers_;
};

}  // namespace cli

}  // namespace tavrin
