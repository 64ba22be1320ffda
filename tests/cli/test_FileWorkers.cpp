// FileWorkers and its worker processes: results in input order, a bounded
// number of files in flight, stopping, a worker that dies, results that
// travel as messages, and the default number of workers.

#include "cli/FileWorkers.h"
#include "model/IconList.h"

#include "support/PageBuilder.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <set>
#include <thread>

namespace tavrin {

namespace {

using cli::FileWorkers;
using cli::MessageReader;
using cli::MessageWriter;

// Counters the workers and this process all see: shared anonymous memory
// made before the workers are forked.
struct Shared {
    std::atomic<long> started{0};
    std::atomic<long> finished{0};
    std::atomic<long> delivered{0};
    std::atomic<long> mostAhead{0};  // how far past the last delivered input one was started
};

class SharedCounters {
public:
    SharedCounters() {
        void* memory = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        EXPECT_NE(memory, MAP_FAILED);
        shared_ = new (memory) Shared;
    }
    ~SharedCounters() { munmap(shared_, sizeof(Shared)); }
    Shared* operator->() { return shared_; }

private:
    Shared* shared_;
};

// A result as the commands' are: written into a message in a worker, read back here.
struct Made {
    size_t index = 0;
    pid_t pid = 0;
    void Write(MessageWriter& message) const {
        message.Number(index);
        message.Number(static_cast<uint64_t>(pid));
    }
    static Made Read(MessageReader& message) {
        Made made;
        made.index = static_cast<size_t>(message.Number());
        made.pid = static_cast<pid_t>(message.Number());
        return made;
    }
};

TEST(FileWorkers, ASlowFirstFileHoldsBackOnlyAFewFinishedOnes) {
    SharedCounters shared;
    constexpr int kWorkers = 3;
    constexpr long kWindow = kWorkers * cli::kFilesInFlightPerWorker, kCount = 40;
    std::vector<size_t> order;
    std::set<pid_t> workers;

    FileWorkers<Made>(kWorkers).Run(
        kCount,
        [&](size_t i) {
            const long ahead = static_cast<long>(i) - shared->delivered.load();
            for (long seen = shared->mostAhead.load();
                 ahead > seen && !shared->mostAhead.compare_exchange_weak(seen, ahead);) {
            }
            if (i == 0) {
                // Every other file the window lets in is made meanwhile (the wait only guards a hang).
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                while (shared->finished.load() < kWindow - 1 && std::chrono::steady_clock::now() < deadline)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            } else {
                ++shared->finished;
            }
            return Made{i, getpid()};
        },
        [&](size_t i, Made& made) {
            EXPECT_EQ(made.index, i);
            if (i == 0) {
                EXPECT_EQ(shared->finished.load(), kWindow - 1);
            }
            order.push_back(made.index);
            workers.insert(made.pid);
            shared->delivered = static_cast<long>(i) + 1;
            return true;
        });

    // Started less than a window ahead of the last input handed on.
    EXPECT_LT(shared->mostAhead.load(), kWindow);
    ASSERT_EQ(order.size(), static_cast<size_t>(kCount));
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i);
    EXPECT_EQ(workers.size(), static_cast<size_t>(kWorkers));
    EXPECT_EQ(workers.count(getpid()), 0u);
}

TEST(FileWorkers, StoppingStartsNoFurtherFile) {
    SharedCounters shared;
    size_t deliveries = 0;
    FileWorkers<Made>(2).Run(
        1000,
        [&](size_t i) {
            ++shared->started;
            return Made{i, getpid()};
        },
        [&](size_t, Made&) {
            ++deliveries;
            return false;
        });
    EXPECT_EQ(deliveries, 1u);
    EXPECT_LE(shared->started.load(), 2L * cli::kFilesInFlightPerWorker + 1);
}

TEST(FileWorkers, OneWorkerIsAPlainLoopInThisProcess) {
    std::vector<size_t> order;
    FileWorkers<Made>(1).Run(
        5,
        [](size_t i) {
            return Made{i, getpid()};
        },
        [&](size_t i, Made& made) {
            EXPECT_EQ(made.pid, getpid());
            order.push_back(i);
            return true;
        });
    EXPECT_EQ(order, (std::vector<size_t>{0, 1, 2, 3, 4}));
}

TEST(FileWorkers, WhatAWorkerPrintsAppearsWhereOneProcessWouldPrintIt) {
    std::string expected;
    for (size_t i = 0; i < 8; ++i)
        expected += "reading " + std::to_string(i) + "\nhanded on " + std::to_string(i) + "\n";
    for (int workers : {1, 3}) {
        testing::internal::CaptureStderr();
        FileWorkers<Made>(workers).Run(
            8,
            [](size_t i) {
                std::fprintf(stderr, "reading %zu\n", i);  // as a library warns
                return Made{i, getpid()};
            },
            [](size_t i, Made&) {
                std::fprintf(stderr, "handed on %zu\n", i);
                return true;
            });
        EXPECT_EQ(testing::internal::GetCapturedStderr(), expected) << workers;
    }
}

TEST(FileWorkers, IconsAndTextsTravelWhole) {
    struct Loaded {
        std::unique_ptr<IconList> icons = std::make_unique<IconList>();
        std::string text;
        void Write(MessageWriter& message) const {
            message.Text(text);
            message.Icons(*icons);
        }
        static Loaded Read(MessageReader& message) {
            Loaded loaded;
            loaded.text = message.Text();
            message.Icons(*loaded.icons);
            return loaded;
        }
    };
    const Bytes png = testpages::Png(256, 256, 0x80336699);
    // Longer than one read from a worker, with a NUL inside.
    const auto text = [](size_t i) { return std::string(70000 + i, 'x') + '\0' + "caf\xC3\xA9"; };
    std::vector<std::string> names;
    FileWorkers<Loaded>(2).Run(
        4,
        [&](size_t i) {
            Loaded loaded;
            loaded.text = text(i);
            auto icon = std::make_unique<Icon>();
            icon->SetName("icon " + std::to_string(i));
            icon->AddImage(testpages::Solid(16, 16, 4, static_cast<uint32_t>(i)));
            icon->AddImage(png);
            loaded.icons->Add(std::move(icon));
            loaded.icons->Add(std::make_unique<Icon>());
            return loaded;
        },
        [&](size_t i, Loaded& loaded) {
            EXPECT_EQ(loaded.text, text(i));
            EXPECT_EQ(loaded.icons->Count(), 2);
            const Icon& icon = (*loaded.icons)[0];
            names.push_back(icon.Name());
            EXPECT_EQ(icon.PageCount(), 2);
            EXPECT_EQ(icon.Page(0), testpages::Solid(16, 16, 4, static_cast<uint32_t>(i)));
            EXPECT_EQ(icon.Page(1), png);
            EXPECT_EQ((*loaded.icons)[1].PageCount(), 0);
            return true;
        });
    EXPECT_EQ(names, (std::vector<std::string>{"icon 0", "icon 1", "icon 2", "icon 3"}));
}

TEST(FileWorkers, ADamagedMessageIsRefused) {
    MessageWriter writer;
    writer.Text("name");
    Bytes message = writer.Take();
    message.pop_back();
    MessageReader reader(message);
    EXPECT_THROW(reader.Text(), ReadError);
    MessageReader empty(std::span<const uint8_t>{});
    EXPECT_THROW(empty.Number(), ReadError);
}

// Runs 10 inputs on 3 workers, input 4 ending its worker with die after a
// warning; prints what each input's work and delivery see.
void DieOnInputFour(void (*die)()) {
    FileWorkers<Made>(3).Run(
        10,
        [die](size_t i) {
            std::fprintf(stderr, "reading %zu\n", i);
            if (i == 4) die();
            return Made{i, getpid()};
        },
        [](size_t i, Made&) {
            std::fprintf(stderr, "handed on %zu\n", i);
            return true;
        });
}

TEST(FileWorkersDeathTest, AWorkerThatDiesEndsTheRunAsOneProcessWouldAfterTheFilesBeforeIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The files before it handed on, then its own warning: nothing of the files after it.
    const char* const printed =
        "^reading 0\nhanded on 0\nreading 1\nhanded on 1\nreading 2\nhanded on 2\n"
        "reading 3\nhanded on 3\nreading 4\n$";
    // A worker killed, one that ends itself as a library might, and signals
    // the sanitizers leave alone.
    EXPECT_EXIT(DieOnInputFour([] { raise(SIGKILL); }), testing::KilledBySignal(SIGKILL), printed);
    EXPECT_EXIT(DieOnInputFour([] { raise(SIGTERM); }), testing::KilledBySignal(SIGTERM), printed);
    EXPECT_EXIT(DieOnInputFour([] { std::abort(); }), testing::KilledBySignal(SIGABRT), printed);
    EXPECT_EXIT(DieOnInputFour([] { _exit(3); }), testing::ExitedWithCode(3), printed);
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
