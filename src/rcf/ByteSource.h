#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "rcf/RcfLayout.h"

namespace gw {

// Where the validator and the walk take a font's bytes from: memory, or a file
// read in windows. Bytes outside the source read as 0.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual int64_t size() const = 0;
    // Copies `count` bytes from `offset` into `dst`; those outside read 0.
    virtual void read(int64_t offset, int64_t count, uint8_t* dst) const = 0;
    // A read came short (the file shrank or could not be read): those bytes
    // read 0, and nothing read from here on may be trusted.
    virtual bool failed() const { return false; }

    uint8_t at(int64_t offset) const {
        uint8_t b = 0;
        read(offset, 1, &b);
        return b;
    }
    int32_t int32At(int64_t offset) const {
        uint8_t b[4];
        read(offset, 4, b);
        return static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                                    uint32_t(b[3]) << 24);
    }
};

// Bytes already in memory.
class MemoryBytes : public ByteSource {
public:
    explicit MemoryBytes(ByteView bytes) : bytes_(bytes) {}
    int64_t size() const override { return int64_t(bytes_.size); }
    void read(int64_t offset, int64_t count, uint8_t* dst) const override {
        std::memset(dst, 0, size_t(count));
        const int64_t from = std::max<int64_t>(offset, 0);
        const int64_t to = std::min(offset + count, size());
        if (from < to) std::memcpy(dst + (from - offset), bytes_.data + from, size_t(to - from));
    }

private:
    ByteView bytes_;
};

// Passes reads on and keeps every byte read inside the source, so that a later
// pass over the same offsets can tell whether they still hold those bytes (the
// validator reads few: lengths and marks).
class RecordingSource : public ByteSource {
public:
    explicit RecordingSource(const ByteSource& source) : source_(source) {}
    int64_t size() const override { return source_.size(); }
    bool failed() const override { return source_.failed(); }
    void read(int64_t offset, int64_t count, uint8_t* dst) const override {
        source_.read(offset, count, dst);
        for (int64_t i = 0; i < count; ++i)
            if (offset + i >= 0 && offset + i < size()) seen_.emplace_back(offset + i, dst[i]);
    }
    // The bytes read, by offset, each once.
    std::vector<std::pair<int64_t, uint8_t>> seen() const {
        std::vector<std::pair<int64_t, uint8_t>> s = seen_;
        std::sort(s.begin(), s.end());
        s.erase(std::unique(s.begin(), s.end()), s.end());
        return s;
    }

private:
    const ByteSource& source_;
    mutable std::vector<std::pair<int64_t, uint8_t>> seen_;
};

// Checks bytes met in file order against bytes read earlier (sorted by offset).
class SeenBytesCheck {
public:
    SeenBytesCheck() = default;
    explicit SeenBytesCheck(std::vector<std::pair<int64_t, uint8_t>> seen) : seen_(std::move(seen)) {}
    // `data` holds the bytes from `offset` on; calls come in rising order.
    void check(int64_t offset, const uint8_t* data, int64_t count) {
        while (next_ < seen_.size() && seen_[next_].first < offset) ++next_;  // not met: left out
        for (; next_ < seen_.size() && seen_[next_].first < offset + count; ++next_)
            if (data[seen_[next_].first - offset] != seen_[next_].second) same_ = false;
    }
    bool same() const { return same_; }

private:
    std::vector<std::pair<int64_t, uint8_t>> seen_;
    size_t next_ = 0;
    bool same_ = true;
};

}  // namespace gw
