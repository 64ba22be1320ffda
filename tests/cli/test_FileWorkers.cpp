// FileWorkers: results in input order, a bounded number of files in
// flight, stopping, failures, and a registry per worker thread.

#include "cli/FileWorkers.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace tavrin {

namespace {

using cli::FileWorkers;

// A registry as tavrin-cli sets one up, without plug-ins.
struct Command {
    Command() { registry.Init("", ""); }
    FormatRegistry registry;
};

TEST(FileWorkers, ASlowFirstFileHoldsBackOnlyAFewFinishedOnes) {
    Command command;
    constexpr int kWorkers = 3;
    constexpr size_t kWindow = kWorkers * cli::kFilesInFlightPerWorker, kCount = 60;
    std::mutex mutex;
    std::condition_variable finishing;
    size_t finished = 0;
    std::atomic<size_t> delivered{0};
    std::atomic<long> mostAhead{0};
    bool othersRan = false;
    std::vector<size_t> order;

    FileWorkers<size_t>(command.registry, kWorkers)
        .Run(
            kCount,
            [&](FormatRegistry&, size_t i) {
                const long ahead = static_cast<long>(i) - static_cast<long>(delivered.load());
                for (long seen = mostAhead.load(); ahead > seen && !mostAhead.compare_exchange_weak(seen, ahead);) {
                }
                std::unique_lock lock(mutex);
                if (i == 0) {
                    // Every other file the window lets in gets made meanwhile.
                    othersRan = finishing.wait_for(lock, std::chrono::seconds(20),
                                                   [&] { return finished == kWindow - 1; });
                } else {
                    ++finished;
                    finishing.notify_all();
                }
                return i;
            },
            [&](size_t i, size_t& made) {
                EXPECT_EQ(made, i);
                order.push_back(made);
                delivered = i + 1;
                return true;
            });

    EXPECT_TRUE(othersRan);
    // Started at most a window ahead of the last file handed on (the one in hand aside).
    EXPECT_LE(mostAhead.load(), static_cast<long>(kWindow));
    ASSERT_EQ(order.size(), kCount);
    for (size_t i = 0; i < kCount; ++i) EXPECT_EQ(order[i], i);
}

TEST(FileWorkers, StoppingStartsNoFurtherFile) {
    Command command;
    std::atomic<size_t> started{0};
    size_t deliveries = 0;
    FileWorkers<int>(command.registry, 2)
        .Run(
            1000,
            [&](FormatRegistry&, size_t) {
                ++started;
                return 0;
            },
            [&](size_t, int&) {
                ++deliveries;
                return false;
            });
    EXPECT_EQ(deliveries, 1u);
    EXPECT_LE(started.load(), 2u * cli::kFilesInFlightPerWorker + 1);
}

TEST(FileWorkers, AFailureIsThrownOnTheCallingThreadInItsTurn) {
    Command command;
    for (int workers : {1, 4}) {
        std::vector<size_t> delivered;
        EXPECT_THROW(FileWorkers<size_t>(command.registry, workers)
                         .Run(
                             40,
                             [](FormatRegistry&, size_t i) {
                                 if (i == 5) throw std::runtime_error("no memory");
                                 return i;
                             },
                             [&](size_t i, size_t&) {
                                 delivered.push_back(i);
                                 return true;
                             }),
                     std::runtime_error)
            << workers;
        EXPECT_EQ(delivered, (std::vector<size_t>{0, 1, 2, 3, 4})) << workers;
    }
}

TEST(FileWorkers, EachWorkerThreadReadsThroughARegistryOfItsOwn) {
    Command command;
    std::mutex mutex;
    std::map<std::thread::id, std::set<FormatRegistry*>> seen;
    const auto work = [&](FormatRegistry& registry, size_t) {
        EXPECT_EQ(registry.ImporterCount(), command.registry.ImporterCount());
        EXPECT_EQ(registry.ExporterCount(), command.registry.ExporterCount());
        const std::lock_guard lock(mutex);
        seen[std::this_thread::get_id()].insert(&registry);
        return 0;
    };
    const auto deliver = [&](size_t, int&) { return true; };

    FileWorkers<int>(command.registry, 3).Run(30, work, deliver);
    std::set<FormatRegistry*> all;
    for (const auto& [thread, registries] : seen) {
        EXPECT_NE(thread, std::this_thread::get_id());
        EXPECT_EQ(registries.size(), 1u);
        all.insert(registries.begin(), registries.end());
    }
    EXPECT_EQ(all.size(), seen.size());
    EXPECT_EQ(all.count(&command.registry), 0u);

    // One worker is a plain loop on the calling thread with the command's registry.
    seen.clear();
    FileWorkers<int>(command.registry, 1).Run(5, work, deliver);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen.begin()->first, std::this_thread::get_id());
    EXPECT_EQ(*seen.begin()->second.begin(), &command.registry);
}

TEST(FileWorkers, TheDefaultIsTheCoresThisProcessMayUse) {
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &before)) continue;
        CPU_SET(cpu, &one);
        break;
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(cli::DefaultWorkerCount(), 1);  // as under `taskset -c 0`
    ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
    EXPECT_EQ(cli::DefaultWorkerCount(), std::min(CPU_COUNT(&before), cli::kMaxWorkers));
}

}  // namespace

}  // namespace tavrin
