#pragma once
// PictureDecoder: decodes icon pages on one background thread before the
// grid asks for them, so that scrolling onto unseen icons finds their
// pictures made. Decoding a 256 x 256 PNG page costs far more than drawing
// it, and the grid's thread has the cells to draw meanwhile.
//
// The worker sees nothing but copies of page bytes: the caller reads them
// from the icons on its own thread (an Icon is not thread-safe) and hands
// them over with the page's id. Pictures are kept by page id until the
// caller takes them (PictureCache moves them into itself at each new queue,
// so that none is made twice); ids are never reused, so a picture can never be taken
// for other bytes, and the pages of a closed or changed document are only
// dropped, never touched.
//
// Every call runs on the owner's thread; the decode function runs on the
// worker, and on the owner's thread while it would otherwise wait.

#include "platform/ByteReader.h"

#include <QImage>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tavrin {

class PictureDecoder {
public:
    using Decode = std::function<QImage(const Bytes&)>;

    // One page to decode: its id (Icon::PageId) and a copy of its bytes.
    struct Job {
        uint64_t pageId = 0;
        std::shared_ptr<const Bytes> bytes;
    };

    // maxBytes bounds the pixels of pictures made and not yet taken: past
    // it the worker waits. decode turns page bytes into a picture (a null
    // one for a bad page); it runs on the worker.
    explicit PictureDecoder(int64_t maxBytes, Decode decode = DecodePage);
    // Lets the page being decoded finish; every picture not taken is dropped.
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // The pages wanted next, the most urgent first. They replace the jobs
    // not started; pages already made or being made are not made again.
    void Queue(std::vector<Job> jobs);
    // The picture of a page, if the worker has made it or is making it now
    // (then this decodes the jobs next in line meanwhile, and waits for it
    // when none are left). Empty when not: a job not started for it is
    // dropped, as the caller decodes the page itself.
    std::optional<QImage> Take(uint64_t pageId);
    // Every picture made and not taken yet, with its page id.
    std::vector<std::pair<uint64_t, QImage>> TakeReady();
    // Drops the jobs and pictures of every page whose id is not in live.
    void Retain(const std::unordered_set<uint64_t>& live);
    // Drops every job and picture.
    void Cancel();

    // What is waiting, for tests and for the cache's own accounting.
    int Pending();
    int Ready();
    int64_t ReadyBytes();

    // The default decode: the page's pixels as the grid draws them.
    static QImage DecodePage(const Bytes& page);

private:
    void Work();
    QImage Run(const Job& job) const;
    void Keep(uint64_t pageId, QImage picture);  // with mutex_ held

    const int64_t maxBytes_;
    const Decode decode_;
    std::mutex mutex_;
    std::condition_variable workReady_;  // a job was queued, a picture taken, or stopping
    std::condition_variable jobDone_;
    std::deque<Job> jobs_;
    std::unordered_map<uint64_t, QImage> ready_;
    int64_t readyBytes_ = 0;
    std::optional<uint64_t> running_;  // the page being decoded
    bool runningWanted_ = false;       // whether its picture is still to be kept
    bool stopping_ = false;
    std::thread worker_;  // started by the first Queue
};

}  // namespace tavrin
