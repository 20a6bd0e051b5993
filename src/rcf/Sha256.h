#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include <QByteArray>

class QCryptographicHash;

namespace gw {

// SHA-256 of bytes handed over in pieces, the same digest QCryptographicHash
// gives. Where the processor has the SHA extensions it uses them, about five
// times faster than the portable code; the open and the save hash every byte
// of a font of up to 50 MB, so this is most of their time otherwise.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void addData(const void* data, size_t size);
    // The 32-byte digest; the object then starts over.
    QByteArray result();

    // Whether this processor runs the fast path (for tests and benchmarks).
    static bool accelerated();

private:
    void compress(const uint8_t* blocks, size_t count);
    void reset();

    std::unique_ptr<QCryptographicHash> portable_;  // when not accelerated
    std::array<uint32_t, 8> state_{};
    std::array<uint8_t, 64> pending_{};
    size_t pendingBytes_ = 0;
    uint64_t totalBytes_ = 0;
};

}  // namespace gw
