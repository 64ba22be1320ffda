#include "ModuleSource.h"

#include "SharedFile.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace tavrin {

namespace {

// Directories and headers are small and lie close together: they are read
// in blocks of this size and kept.
constexpr uint64_t kBlockSize = 64 * 1024;
// ReadEach reads ranges that lie at most this far apart in one run, and no
// run longer than kRunLimit unless a single range is longer. Copying a gap
// of a few KiB costs about what another read does; reading only the page
// headers of a 115 MB library, a 64 KiB gap made one run of the whole file
// and took twice as long as this one.
constexpr uint64_t kRunGap = 4 * 1024;
constexpr uint64_t kRunLimit = 4 * 1024 * 1024;

}  // namespace

ByteReader ModuleSource::UpTo(uint64_t offset, uint64_t length) const {
    Require(offset, 0);
    return Range(offset, std::min(length, Size() - offset));
}

void MemorySource::ReadEach(std::span<const FileRange> ranges, const RangeUser& use) const {
    for (size_t i = 0; i < ranges.size(); ++i) use(i, bytes_.Slice(ranges[i].offset, ranges[i].length));
}

FileSource::~FileSource() = default;

void FileSource::Open(const std::string& path, uint64_t maxSize) {
    file_ = std::make_shared<const SharedFile>(path, maxSize);
    size_ = file_->Size();
}

std::shared_ptr<const PageSource> FileSource::Pages() const { return file_; }

const Bytes& FileSource::Block(uint64_t index) const {
    if (index == lastIndex_) return *lastBlock_;
    auto found = blocks_.find(index);
    if (found == blocks_.end()) {
        const uint64_t start = index * kBlockSize;
        Bytes block(std::min(kBlockSize, size_ - start));
        file_->ReadExactly(start, block.data(), block.size());
        found = blocks_.emplace(index, std::move(block)).first;
    }
    lastIndex_ = index;
    lastBlock_ = &found->second;
    return found->second;
}

ByteReader FileSource::Range(uint64_t offset, uint64_t length) const {
    Require(offset, length);
    if (length == 0) return ByteReader();
    const uint64_t first = offset / kBlockSize;
    if (first == (offset + length - 1) / kBlockSize)
        return ByteReader(Block(first).data() + (offset - first * kBlockSize), length);
    // Ranges across blocks get buffers of their own. A file whose
    // directories ask for more of those than the file holds is read whole
    // once instead, so memory stays bounded by the file's size.
    if (whole_.empty() && spanBytes_ + length > size_) {
        whole_.resize(size_);
        file_->ReadExactly(0, whole_.data(), size_);
    }
    if (!whole_.empty()) return ByteReader(whole_.data() + offset, length);
    spanBytes_ += length;
    Bytes& across = spans_.emplace_back(length);
    file_->ReadExactly(offset, across.data(), length);
    return ByteReader(across);
}

void FileSource::ReadEach(std::span<const FileRange> ranges, const RangeUser& use) const {
    for (const FileRange& r : ranges) Require(r.offset, r.length);
    std::vector<size_t> order(ranges.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return ranges[a].offset < ranges[b].offset; });
    Bytes run;  // reused: it grows to the longest run
    for (size_t i = 0; i < order.size();) {
        const uint64_t start = ranges[order[i]].offset;
        uint64_t end = start + ranges[order[i]].length;
        size_t j = i + 1;
        for (; j < order.size(); ++j) {
            const FileRange& next = ranges[order[j]];
            const uint64_t nextEnd = std::max(end, next.offset + next.length);
            if (next.offset > end + kRunGap || nextEnd - start > kRunLimit) break;
            end = nextEnd;
        }
        if (run.size() < end - start) run.resize(end - start);
        file_->ReadExactly(start, run.data(), end - start);
        for (; i < j; ++i) {
            const FileRange& r = ranges[order[i]];
            use(order[i], std::span<const uint8_t>(run.data() + (r.offset - start), r.length));
        }
    }
}

}  // namespace tavrin
