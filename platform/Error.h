#pragma once
// Every fault of ours is a tavrin::Error. Parsers and other internals throw
// it; the edge of an operation (platform/ErrorAdapter.h) catches it once and
// hands the caller its own form of failure. The message is what the user
// reads; the context (a file name, an offset) says where, kept apart for
// code that wants it.

#include <stdexcept>
#include <string>

namespace tavrin {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message, std::string context = {})
        : std::runtime_error(message), context_(std::move(context)) {}

    const std::string& Context() const { return context_; }

private:
    std::string context_;
};

// A file that could not be opened, read or written; the context is its path.
class FileError : public Error {
public:
    using Error::Error;
};

// Runs operation and returns what it returns. An Error it raises is raised
// again with fileName, the file the operation concerns, as its context; a
// FileError names its own file and goes on as it is.
template <class Operation>
decltype(auto) NamingFile(const std::string& fileName, Operation&& operation) {
    try {
        return operation();
    } catch (const FileError&) {
        throw;
    } catch (const Error& e) {
        throw Error(e.what(), fileName);
    }
}

}  // namespace tavrin
