#pragma once

#include <cstddef>

#include <QByteArray>

struct XXH3_state_s;

namespace gw {

// The XXH3-128 digest of bytes handed over in pieces (libxxhash). It only
// tells whether a file on disk still holds the bytes read from it, so it needs
// no cryptographic strength; it runs at memory speed on every processor, which
// matters because the open and the save hash every byte of a font of up to
// 50 MB.
class ContentHash {
public:
    ContentHash();
    ~ContentHash();
    ContentHash(const ContentHash&) = delete;
    ContentHash& operator=(const ContentHash&) = delete;

    void addData(const void* data, size_t size);
    // The 16-byte digest in the library's canonical (big-endian) form; the
    // object then starts over.
    QByteArray result();

private:
    XXH3_state_s* state_;
};

}  // namespace gw
