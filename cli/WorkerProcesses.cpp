#include "WorkerProcesses.h"

#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace tavrin {

namespace cli {

namespace {

constexpr size_t kHeaderSize = 24;  // input index, printed size and message size, 64 bits each
constexpr size_t kReadChunk = 1 << 16;

void PutU64(Bytes& out, uint64_t value) {
    PutU32(out, static_cast<uint32_t>(value));
    PutU32(out, static_cast<uint32_t>(value >> 32));
}

// Writes all of bytes; false when the other end is gone.
bool SendAll(int socket, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes = bytes.subspan(static_cast<size_t>(n));
    }
    return true;
}

// Reads exactly size bytes; false at the end of the stream or on an error.
bool ReceiveAll(int socket, uint8_t* into, size_t size) {
    while (size > 0) {
        const ssize_t n = read(socket, into, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        into += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

void CloseFile(int& file) {
    if (file >= 0) close(file);
    file = -1;
}

int WaitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// A file in memory for a child's standard error. It is made here, before
// the fork, so that what a child printed before it died can still be read.
int MemoryFile() { return memfd_create("tavrin-worker-stderr", MFD_CLOEXEC); }

// What was printed into a child's file since it last sent an answer: read
// by position and size, as the child shares the file's offset.
Bytes Printed(int captured) {
    struct stat status {};
    if (captured < 0 || fstat(captured, &status) != 0 || status.st_size <= 0) return {};
    Bytes printed(static_cast<size_t>(status.st_size));
    if (pread(captured, printed.data(), printed.size(), 0) != status.st_size) printed.clear();
    return printed;
}

// In a child: what was printed on standard error (its file in memory)
// since the last call, the file emptied for the next input.
Bytes TakePrinted(bool captured) {
    std::cerr.flush();
    std::fflush(stderr);
    if (!captured) return {};
    const Bytes printed = Printed(STDERR_FILENO);
    if (ftruncate(STDERR_FILENO, 0) != 0) return printed;
    lseek(STDERR_FILENO, 0, SEEK_SET);
    return printed;
}

// Prints what a child printed, in its place on this process's standard error.
void Reprint(std::span<const uint8_t> printed) {
    std::cerr.flush();
    while (!printed.empty()) {
        const ssize_t n = write(STDERR_FILENO, printed.data(), printed.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        printed = printed.subspan(static_cast<size_t>(n));
    }
}

// Ends this process as the child that died with status ended.
[[noreturn]] void EndLike(int status) {
    std::cout.flush();
    std::cerr.flush();
    if (WIFSIGNALED(status)) {
        signal(WTERMSIG(status), SIG_DFL);
        raise(WTERMSIG(status));
    }
    std::exit(WIFEXITED(status) ? WEXITSTATUS(status) : EXIT_FAILURE);
}

}  // namespace

WorkerProcesses::~WorkerProcesses() { Stop(); }

void WorkerProcesses::Run(size_t count, const Work& work, const Deliver& deliver) {
    Start(work);
    while (handedOn_ < count) {
        GiveOut(count);
        if (auto death = deaths_.find(handedOn_); death != deaths_.end()) {
            Reprint(death->second.printed);
            EndLike(death->second.status);
        }
        if (auto found = answers_.find(handedOn_); found != answers_.end()) {
            const Answer answer = std::move(found->second);
            answers_.erase(found);
            ++handedOn_;
            Reprint(answer.printed);
            if (!deliver(handedOn_ - 1, answer.message)) break;
            continue;
        }
        Receive(work);
    }
    Stop();
}

void WorkerProcesses::Start(const Work& work) {
    // Output still buffered here would be written again by a child that
    // ends through exit().
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    for (int i = 0; i < workers_; ++i) {
        int pair[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) break;
        const int printed = MemoryFile();  // without one, the child prints straight through
        const pid_t pid = fork();
        if (pid < 0) {
            close(pair[0]);
            close(pair[1]);
            if (printed >= 0) close(printed);
            break;  // fewer workers
        }
        if (pid == 0) {
            close(pair[0]);
            for (const Child& sibling : children_) {
                close(sibling.socket);
                if (sibling.printed >= 0) close(sibling.printed);
            }
            const bool captured = printed >= 0 && dup2(printed, STDERR_FILENO) >= 0;
            if (printed >= 0) close(printed);
            Serve(pair[1], captured, work);
        }
        close(pair[1]);
        children_.push_back(Child{pid, pair[0], printed, std::nullopt, {}});
    }
}

void WorkerProcesses::Serve(int socket, bool captured, const Work& work) {
    for (;;) {
        uint8_t request[8];
        if (!ReceiveAll(socket, request, sizeof request)) _exit(0);  // no more inputs
        const uint64_t index = ByteReader(request, sizeof request).U64(0);
        const Bytes message = work(static_cast<size_t>(index));
        const Bytes printed = TakePrinted(captured);
        Bytes header;
        PutU64(header, index);
        PutU64(header, printed.size());
        PutU64(header, message.size());
        if (!SendAll(socket, header) || !SendAll(socket, printed) || !SendAll(socket, message))
            _exit(0);  // the run was stopped
    }
}

void WorkerProcesses::GiveOut(size_t count) {
    for (Child& child : children_) {
        if (child.working || child.socket < 0) continue;
        if (next_ >= count || next_ >= handedOn_ + window_) return;
        Bytes request;
        PutU64(request, next_);
        if (!SendAll(child.socket, request)) {
            Lost(child);  // it died idle: the input goes to another
            continue;
        }
        child.working = next_++;
    }
}

void WorkerProcesses::Receive(const Work& work) {
    std::vector<pollfd> waiting;
    std::vector<Child*> owners;
    for (Child& child : children_) {
        if (!child.working) continue;
        waiting.push_back(pollfd{child.socket, POLLIN, 0});
        owners.push_back(&child);
    }
    if (waiting.empty()) {
        // No child is left to give the next input to: it is worked on here.
        const size_t index = next_++;
        answers_[index] = Answer{{}, work(index)};
        return;
    }
    if (poll(waiting.data(), waiting.size(), -1) < 0) return;  // interrupted: poll again
    for (size_t i = 0; i < waiting.size(); ++i)
        if (waiting[i].revents != 0) Read(*owners[i]);
}

// Takes what the child has sent; a whole answer frees it for the next input.
void WorkerProcesses::Read(Child& child) {
    uint8_t chunk[kReadChunk];
    ssize_t n = read(child.socket, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) return;
    if (n <= 0) {
        Lost(child);
        return;
    }
    child.inbox.insert(child.inbox.end(), chunk, chunk + n);
    if (child.inbox.size() < kHeaderSize) return;
    const ByteReader header(child.inbox.data(), kHeaderSize);
    if (header.U64(0) != *child.working) {
        Lost(child);  // not the answer it was asked for
        return;
    }
    const uint64_t printed = header.U64(8), size = header.U64(16), have = child.inbox.size() - kHeaderSize;
    if (printed > have || size > have - printed) return;  // not all there yet
    const auto start = child.inbox.begin() + kHeaderSize;
    const auto split = start + static_cast<std::ptrdiff_t>(printed);
    answers_[*child.working] = Answer{Bytes(start, split), Bytes(split, child.inbox.end())};
    child.inbox.clear();
    child.working.reset();
}

// The child died (or broke the protocol) while working on an input.
void WorkerProcesses::Lost(Child& child) {
    close(child.socket);
    child.socket = -1;
    kill(child.pid, SIGKILL);  // in case it still runs
    const int status = WaitFor(child.pid);
    child.pid = -1;
    // What it printed on its last input is kept, to be printed before the run ends like it.
    if (child.working) deaths_[*child.working] = Death{status, Printed(child.printed)};
    CloseFile(child.printed);
    child.working.reset();
    child.inbox.clear();
}

// Ends the children: idle ones leave when their socket closes; busy ones
// (the run was stopped early) are killed, their work no longer wanted.
void WorkerProcesses::Stop() {
    for (Child& child : children_) {
        CloseFile(child.printed);
        if (child.pid < 0) continue;
        if (child.working) kill(child.pid, SIGKILL);
        close(child.socket);
        WaitFor(child.pid);
        child.pid = -1;
        child.socket = -1;
    }
    children_.clear();
}

}  // namespace cli

}  // namespace tavrin
