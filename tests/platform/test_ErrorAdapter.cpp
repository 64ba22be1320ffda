/*
 * Runs a table of failures through three ways of catching an exception. CaptureFailure either
 * fills a std::string or fills a fixed char buffer, and CaptureFailureCode maps the failure to an
 * integer. Each row pairs a thrown value with the message and code expected from it. The second
 * test checks that success, or an operation's own false, leaves the earlier message untouched.
 */
#include "platform/ErrorAdapter.h"

#include "platform/ByteReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

namespace tavrin {

namespace {

struct Failure {
    const char* name;
    std::function<void()> raise;
    std::string lastError;  // what CaptureFailure leaves for the caller
    int code;               // what CaptureFailureCode returns
};

constexpr int kOurs = 10, kOutOfMemory = 4, kOther = 2;

// The 300-character message is expected cut to 255 characters; a thrown int leaves an empty
// message but still maps to kOther.
std::vector<Failure> Failures() {
    return {
        {"ours", [] { throw Error("The bitmap is empty.", "x.bmp"); }, "The bitmap is empty.", kOurs},
        {"a read past the end", [] { throw ReadError("Unexpected end of data", 7); }, "Unexpected end of data", kOurs},
        {"no memory", [] { throw std::bad_alloc(); }, "Out of memory.", kOutOfMemory},
        {"the library's", [] { throw std::out_of_range("vector"); }, "vector", kOther},
        {"not an exception", [] { throw 42; }, "", kOther},
        {"a long text", [] { throw Error(std::string(300, 'x')); }, std::string(255, 'x'), kOurs},
    };
}

}  // namespace

TEST(ErrorAdapter, EachFailureBecomesItsMessageAndCode) {
    // The first field is what success returns (0, as the second test confirms), followed by the
    // out-of-memory code and the code for anything else. An Error takes its code from the lambda,
    // kOurs.
    const ResultCodes codes{0, kOutOfMemory, kOther};
    for (const Failure& f : Failures()) {
        SCOPED_TRACE(f.name);
        std::string lastError = "earlier";
        EXPECT_FALSE(CaptureFailure(lastError, f.raise));
        EXPECT_EQ(lastError, f.lastError);

        char buffer[8] = "earlier";
        EXPECT_FALSE(CaptureFailure(buffer, sizeof buffer, "No room", f.raise));
        // Out of memory writes the given fallback, "No room". Any other message is cut to 7
        // characters plus the terminator, so "The bitmap is empty." becomes "The bit".
        const std::string expected = f.code == kOutOfMemory ? "No room" : f.lastError.substr(0, sizeof buffer - 1);
        EXPECT_EQ(std::string(buffer), expected);

        EXPECT_EQ(CaptureFailureCode(
                      codes, [](const Error&) { return kOurs; }, f.raise),
                  f.code);
    }
}

TEST(ErrorAdapter, AnOperationsOwnVerdictPassesThroughUntouched) {
    std::string lastError = "earlier";
    EXPECT_TRUE(CaptureFailure(lastError, [] {}));
    // A callable returning bool passes its own verdict through; a void callable counts as success.
    EXPECT_TRUE(CaptureFailure(lastError, [] { return true; }));
    EXPECT_FALSE(CaptureFailure(lastError, [] { return false; }));
    EXPECT_EQ(lastError, "earlier");
    EXPECT_EQ(CaptureFailureCode(
                  {0, 1, 2}, [](const Error&) { return 3; }, [] {}),
              0);
    // With a null buffer of size 0, the failure is still reported as false and nothing is written.
    EXPECT_FALSE(CaptureFailure(nullptr, 0, "", [] { throw Error("nowhere to put it"); }));
}

}  // namespace tavrin
