#pragma once
// WorkerProcesses: child processes that each turn one input after another
// into a message, while the calling process hands the messages on in input
// order.
//
// The children are forked once, before any of them starts, and inherit the
// command as it stands (its registry, plug-ins and arguments); each has an
// ImageMagick, a Qt and a heap of its own, so nothing is shared between
// workers but the files they read. The calling process gives a child one
// input index at a time over a socket and reads its message back; it
// starts an input only while that lies fewer than `window` inputs ahead of
// the next one to be handed on, so a slow input holds back only that many
// finished messages.
//
// What libraries print on standard error while a child works on an input
// travels with its answer and is printed here just before the answer is
// handed on, where one process would have printed it. A child that dies
// without answering (a crash, or a library that ends the process) ends the
// calling process the same way, once the inputs before its own have been
// handed on and what it printed on its own has been printed: as one
// process would have ended.

#include "platform/ByteReader.h"

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace tavrin {

namespace cli {

class WorkerProcesses {
public:
    // work(index): the message for input index, in a child (or, when no
    // child can run, here). deliver(index, message): here, in input order;
    // false stops the run.
    using Work = std::function<Bytes(size_t index)>;
    using Deliver = std::function<bool(size_t index, std::span<const uint8_t> message)>;

    WorkerProcesses(int workers, size_t window) : workers_(workers), window_(window) {}
    ~WorkerProcesses();
    WorkerProcesses(const WorkerProcesses&) = delete;
    WorkerProcesses& operator=(const WorkerProcesses&) = delete;

    void Run(size_t count, const Work& work, const Deliver& deliver);

private:
    struct Answer {
        Bytes printed;  // on standard error
        Bytes message;
    };

    struct Death {
        int status;     // as waitpid gave it
        Bytes printed;  // on standard error while working on the input
    };

    struct Child {
        pid_t pid = -1;
        int socket = -1;                // this end of the pair
        int printed = -1;               // the file in memory its standard error goes into
        std::optional<size_t> working;  // the input it was given
        Bytes inbox;                    // its answer so far
    };

    void Start(const Work& work);
    [[noreturn]] void Serve(int socket, bool captured, const Work& work);
    void GiveOut(size_t count);
    void Receive(const Work& work);
    void Read(Child& child);
    void Lost(Child& child);
    void Stop();

    const int workers_;
    const size_t window_;
    std::vector<Child> children_;
    std::map<size_t, Answer> answers_;  // finished, waiting for their turn
    std::map<size_t, Death> deaths_;    // input -> how the child working on it died
    size_t next_ = 0;                   // the next input to give out
    size_t handedOn_ = 0;               // inputs before this one are handed on
};

}  // namespace cli

}  // namespace tavrin
