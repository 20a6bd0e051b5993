/*
 * Checks the project's Sha256 against Qt's QCryptographicHash over many input lengths, each fed in
 * pieces of several sizes. It also checks that result() starts the hash over, so that hashing
 * "abc" a second time gives the same digest as the first, which is the known SHA-256 of "abc".
 */
#include <QCryptographicHash>

#include <gtest/gtest.h>

#include "rcf/Sha256.h"

namespace gw {
namespace {

// Lengths around the 64-byte block and the 56-byte padding limit, handed
// over whole and in pieces that cut blocks anywhere.
TEST(Sha256, GivesTheDigestQtGivesForAnyLengthAndPieces) {
    QByteArray bytes(300000, '\0');
    // Adding i >> 9 shifts the pattern every 512 bytes, so the bytes do not repeat with a period
    // of 256.
    for (qsizetype i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7 + (i >> 9));
    for (int length : {0, 1, 3, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129, 1000, 4097, 300000}) {
        const QByteArray expected = QCryptographicHash::hash(bytes.left(length), QCryptographicHash::Sha256);
        // A piece of 1 << 20 is longer than every length, so that case hands the whole input over
        // in one call; the std::min below shortens the last piece of every other case.
        for (int piece : {1, 7, 64, 100, 1 << 20}) {
            Sha256 hash;
            for (int at = 0; at < length; at += piece)
                hash.addData(bytes.constData() + at, size_t(std::min(piece, length - at)));
            EXPECT_EQ(hash.result().toHex(), expected.toHex()) << length << " bytes in pieces of " << piece;
        }
    }
}

TEST(Sha256, StartsOverAfterItsResult) {
    Sha256 hash;
    hash.addData("abc", 3);
    const QByteArray first = hash.result();
    hash.addData("abc", 3);
    EXPECT_EQ(hash.result(), first);
    EXPECT_EQ(first.toHex(), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    if (!Sha256::accelerated()) std::puts("note: no SHA extensions here; the portable path was tested");
}

}  // namespace
}  // namespace gw
