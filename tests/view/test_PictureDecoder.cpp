// Decoding pages ahead on the worker: the order of the jobs, taking a
// picture the worker is at or has not started, pages that go away while it
// runs, and the bound on the pictures it holds.

#include "view/PictureDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace tavrin {

namespace {

using namespace std::chrono_literals;

// A decode whose "page" is one byte, its page id; the picture is 10 x 10 in
// a colour made of that byte. While held, it stops before each page (or
// only before page heldPage) until let go, so that a test knows which page
// the worker is at. It notes the pages decoded and on which thread.
class ScriptedDecode {
public:
    PictureDecoder::Decode Function() {
        return [this](const Bytes& page) {
            const uint8_t id = page.at(0);
            std::unique_lock lock(mutex_);
            const bool held = held_ && (heldPage_ == 0 || heldPage_ == id);
            if (held) at_ = id;
            changed_.notify_all();
            changed_.wait(lock, [&] { return !held || !held_; });
            order_.push_back(id);
            threads_.push_back(std::this_thread::get_id());
            if (held) at_ = 0;
            QImage picture(10, 10, QImage::Format_ARGB32_Premultiplied);
            picture.fill(ColourOf(id));
            return picture;
        };
    }
    void Hold(uint8_t onlyPage = 0) {
        std::lock_guard lock(mutex_);
        held_ = true;
        heldPage_ = onlyPage;
    }
    void LetGo() {
        std::lock_guard lock(mutex_);
        held_ = false;
        changed_.notify_all();
    }
    // Waits until the worker has started on page id (and is held there).
    void WaitUntilAt(uint8_t id) {
        std::unique_lock lock(mutex_);
        ASSERT_TRUE(changed_.wait_for(lock, 5s, [&] { return at_ == id; }));
    }
    std::vector<uint8_t> Order() {
        std::lock_guard lock(mutex_);
        return order_;
    }
    std::vector<std::thread::id> Threads() {
        std::lock_guard lock(mutex_);
        return threads_;
    }
    static QRgb ColourOf(uint8_t id) { return qRgb(id, 255 - id, 7); }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    uint8_t heldPage_ = 0;
    uint8_t at_ = 0;
    std::vector<uint8_t> order_;
    std::vector<std::thread::id> threads_;
};

std::vector<PictureDecoder::Job> Jobs(std::initializer_list<uint8_t> ids) {
    std::vector<PictureDecoder::Job> jobs;
    for (uint8_t id : ids) jobs.push_back({id, std::make_shared<const Bytes>(Bytes{id})});
    return jobs;
}

// Polls until done() holds, for at most 5 s.
template <typename Done>
bool Eventually(Done done) {
    for (int i = 0; i < 500 && !done(); ++i) std::this_thread::sleep_for(10ms);
    return done();
}

constexpr int64_t kRoomy = int64_t(1) << 20;

}  // namespace

// Jobs run in the order queued; a new queue replaces the jobs not started,
// and a page being decoded, or already made, is not decoded again.
TEST(PictureDecoder, WorksInQueueOrderAndANewQueueReplacesTheOld) {
    ScriptedDecode decode;
    PictureDecoder decoder(kRoomy, decode.Function());
    decode.Hold();
    decoder.Queue(Jobs({1, 2, 3}));
    decode.WaitUntilAt(1);
    decoder.Queue(Jobs({4, 1, 5}));
    EXPECT_EQ(decoder.Pending(), 2);
    decode.LetGo();
    ASSERT_TRUE(Eventually([&] { return decoder.Ready() == 3; }));
    EXPECT_EQ(decode.Order(), (std::vector<uint8_t>{1, 4, 5}));
    // A new queue leaves the pictures made; TakeReady hands them all over.
    decoder.Queue(Jobs({5, 6}));
    ASSERT_TRUE(Eventually([&] { return decoder.Pending() == 0 && decoder.Ready() == 4; }));
    EXPECT_EQ(decode.Order(), (std::vector<uint8_t>{1, 4, 5, 6}));
    const std::optional<QImage> five = decoder.Take(5);
    ASSERT_TRUE(five);
    EXPECT_EQ(five->pixel(3, 3), ScriptedDecode::ColourOf(5));
    EXPECT_FALSE(decoder.Take(5));  // taken once, then the cache keeps it
    std::vector<std::pair<uint64_t, QImage>> rest = decoder.TakeReady();
    std::sort(rest.begin(), rest.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    ASSERT_EQ(rest.size(), 3u);
    for (size_t i = 0; i < rest.size(); ++i) {
        EXPECT_EQ(rest[i].first, (std::vector<uint64_t>{1, 4, 6}[i]));
        EXPECT_EQ(rest[i].second.pixel(0, 0), ScriptedDecode::ColourOf(static_cast<uint8_t>(rest[i].first)));
    }
    EXPECT_EQ(decoder.Ready(), 0);
    EXPECT_EQ(decoder.ReadyBytes(), 0);
}

// Asking for the page the worker is at decodes the jobs next in line on the
// caller's thread meanwhile, then waits for it; asking for one it has not
// started takes the job away, as the caller decodes it.
TEST(PictureDecoder, TakeHelpsWithTheNextJobsThenWaitsForThePageBeingDecoded) {
    ScriptedDecode decode;
    PictureDecoder decoder(kRoomy, decode.Function());
    decode.Hold(1);
    decoder.Queue(Jobs({1, 2, 3, 4}));
    decode.WaitUntilAt(1);
    EXPECT_FALSE(decoder.Take(2));
    EXPECT_EQ(decoder.Pending(), 2);
    std::thread release([&] {
        std::this_thread::sleep_for(50ms);
        decode.LetGo();
    });
    const std::optional<QImage> one = decoder.Take(1);
    release.join();
    ASSERT_TRUE(one);
    EXPECT_EQ(one->pixel(0, 0), ScriptedDecode::ColourOf(1));
    EXPECT_EQ(decode.Order(), (std::vector<uint8_t>{3, 4, 1}));
    const auto self = std::this_thread::get_id();
    const std::vector<std::thread::id> threads = decode.Threads();
    EXPECT_EQ(threads.at(0), self);
    EXPECT_EQ(threads.at(1), self);
    EXPECT_NE(threads.at(2), self);
    EXPECT_EQ(decoder.Ready(), 2);
    const std::optional<QImage> four = decoder.Take(4);
    ASSERT_TRUE(four);
    EXPECT_EQ(four->pixel(0, 0), ScriptedDecode::ColourOf(4));
}

// A document changed or closed while the worker runs: the jobs and pictures
// of its gone pages are dropped, the one being decoded when it finishes;
// destroying the decoder mid-page lets that page finish and keeps nothing.
TEST(PictureDecoder, GonePagesAreDroppedEvenWhileDecoding) {
    ScriptedDecode decode;
    std::thread release;
    {
        PictureDecoder decoder(kRoomy, decode.Function());
        decode.Hold();
        decoder.Queue(Jobs({1, 2, 3, 4}));
        decode.WaitUntilAt(1);
        decoder.Retain({3, 4});
        EXPECT_EQ(decoder.Pending(), 2);
        decode.LetGo();
        ASSERT_TRUE(Eventually([&] { return decoder.Ready() == 2 && decoder.Pending() == 0; }));
        EXPECT_FALSE(decoder.Take(1));
        EXPECT_TRUE(decoder.Take(3));

        decode.Hold();
        decoder.Queue(Jobs({5, 6}));
        decode.WaitUntilAt(5);
        decoder.Cancel();
        EXPECT_EQ(decoder.Pending(), 0);
        EXPECT_EQ(decoder.Ready(), 0);
        decode.LetGo();
        ASSERT_TRUE(Eventually([&] { return decode.Order().size() == 4; }));
        EXPECT_EQ(decoder.Ready(), 0);
        EXPECT_EQ(decoder.ReadyBytes(), 0);

        decode.Hold();
        decoder.Queue(Jobs({7, 8}));
        decode.WaitUntilAt(7);
        release = std::thread([&] {
            std::this_thread::sleep_for(50ms);
            decode.LetGo();
        });
    }
    release.join();
    EXPECT_EQ(decode.Order(), (std::vector<uint8_t>{1, 3, 4, 5, 7}));
}

// Pictures not taken hold at most maxBytes (and the one being made): then
// the worker waits, and taking one lets it go on.
TEST(PictureDecoder, WaitsWhilePicturesNotTakenFillItsBound) {
    ScriptedDecode decode;
    const int64_t picture = 10 * 10 * 4;
    PictureDecoder decoder(2 * picture, decode.Function());
    decoder.Queue(Jobs({1, 2, 3, 4, 5}));
    ASSERT_TRUE(Eventually([&] { return decoder.Ready() == 2; }));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(decoder.Ready(), 2);
    EXPECT_EQ(decoder.Pending(), 3);
    EXPECT_EQ(decoder.ReadyBytes(), 2 * picture);
    EXPECT_TRUE(decoder.Take(1));
    ASSERT_TRUE(Eventually([&] { return decoder.Ready() == 2 && decoder.Pending() == 2; }));
    EXPECT_EQ(decode.Order(), (std::vector<uint8_t>{1, 2, 3}));
}

}  // namespace tavrin
