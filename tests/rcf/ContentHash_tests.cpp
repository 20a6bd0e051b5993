#include <algorithm>

#include <gtest/gtest.h>
#include <xxhash.h>

#include "rcf/ContentHash.h"

namespace gw {
namespace {

QByteArray oneShot(const char* data, size_t size) {
    XXH128_canonical_t canonical;
    XXH128_canonicalFromHash(&canonical, XXH3_128bits(data, size));
    return QByteArray(reinterpret_cast<const char*>(canonical.digest), int(sizeof canonical.digest));
}

// Lengths around XXH3's own seams (the short-input cases up to 240 bytes, the
// 64-byte stripe, the 256-byte internal buffer, the 1024-byte block), handed
// over whole and in pieces that cut them anywhere: the digest is the one-shot
// digest of the same bytes.
TEST(ContentHash, GivesTheOneShotDigestForAnyLengthAndPieces) {
    QByteArray bytes(300000, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7 + (i >> 9));
    for (int length : {0, 1, 3, 4, 8, 9, 16, 17, 128, 129, 240, 241, 255, 256, 257, 1023, 1024, 1025, 4097,
                       300000}) {
        const QByteArray expected = oneShot(bytes.constData(), size_t(length));
        for (int piece : {1, 7, 64, 100, 1 << 20}) {
            ContentHash hash;
            for (int at = 0; at < length; at += piece)
                hash.addData(bytes.constData() + at, size_t(std::min(piece, length - at)));
            EXPECT_EQ(hash.result().toHex(), expected.toHex()) << length << " bytes in pieces of " << piece;
        }
    }
}

// Known answers, so that a change of algorithm or byte order is seen even if
// the one-shot function above changed with it.
TEST(ContentHash, GivesKnownDigestsAndStartsOverAfterItsResult) {
    ContentHash hash;
    EXPECT_EQ(hash.result().toHex(), "99aa06d3014798d86001c324468d497f");  // no bytes
    hash.addData("abc", 3);
    const QByteArray first = hash.result();
    hash.addData("abc", 3);
    EXPECT_EQ(hash.result(), first);
    EXPECT_EQ(first.toHex(), "06b05ab6733a618578af5f94892f3950");
}

}  // namespace
}  // namespace gw
