/*
 * Computes SHA-256 over data given in pieces. When the processor has SSSE3, SSE4.1 and the SHA
 * extensions (checked once per process), the object keeps its own state, buffers partial 64-byte
 * blocks and compresses whole blocks with those instructions. Otherwise every call is forwarded to
 * a QCryptographicHash it owns. The constructor chooses by creating portable_ or not, and each
 * method tests portable_ first. result() pads the buffered tail, reads the digest and resets, so
 * one object can hash several inputs in turn.
 */
#include "rcf/Sha256.h"

#include <cstring>

#include <QCryptographicHash>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Only x86-64 builds with GCC or Clang have cpuid.h and per-function target attributes; elsewhere
// the portable path is the only one.
#define GW_SHA_EXTENSIONS 1
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace gw {

namespace {

#ifdef GW_SHA_EXTENSIONS

// One constant per round, read four at a time; the 16-byte alignment is what the aligned load
// below needs.
alignas(16) constexpr uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// Leaf 1 gives SSSE3 and SSE4.1 in ECX bits 9 and 19, leaf 7 subleaf 0 gives SHA in EBX bit 29; a
// leaf the processor lacks means no fast path.
bool cpuHasShaExtensions() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
    const bool ssse3 = c & (1u << 9), sse41 = c & (1u << 19);
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
    const bool sha = b & (1u << 29);
    return ssse3 && sse41 && sha;
}

// The 64 rounds over whole 64-byte blocks with the SHA extensions: four rounds
// per group, the message schedule computed four words at a time alongside.
__attribute__((target("sha,sse4.1,ssse3"))) void compressWithExtensions(uint32_t state[8], const uint8_t* data,
                                                                         size_t blocks) {
    // Reverses the bytes within each 32-bit lane, turning the big-endian message words into native
    // ones.
    const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    __m128i tmp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[0]));
    __m128i state1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[4]));
    // The round instruction wants the state split as ABEF and CDGH, not in the A to H order of
    // state[].
    tmp = _mm_shuffle_epi32(tmp, 0xB1);             // CDAB
    state1 = _mm_shuffle_epi32(state1, 0x1B);       // EFGH
    __m128i state0 = _mm_alignr_epi8(tmp, state1, 8);  // ABEF
    state1 = _mm_blend_epi16(state1, tmp, 0xF0);    // CDGH

    for (; blocks > 0; --blocks, data += 64) {
        // Saved to be added back once the block's 64 rounds are done, as the standard requires.
        const __m128i abefSaved = state0, cdghSaved = state1;
        __m128i m[4];
#pragma GCC unroll 16
        // Each group runs four rounds, two per round instruction, on four message words. Groups 0
        // to 3 load the block, and later groups use words made earlier: msg1 runs in groups 1 to
        // 12 and msg2 in groups 3 to 14, so the last groups make none.
        for (int g = 0; g < 16; ++g) {
            __m128i& w = m[g & 3];
            if (g < 4) w = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * g)), byteSwap);
            __m128i msg = _mm_add_epi32(w, _mm_load_si128(reinterpret_cast<const __m128i*>(&kRound[4 * g])));
            state1 = _mm_sha256rnds2_epu32(state1, state0, msg);
            if (g >= 3 && g <= 14) {
                __m128i& next = m[(g + 1) & 3];
                next = _mm_add_epi32(next, _mm_alignr_epi8(w, m[(g + 3) & 3], 4));
                next = _mm_sha256msg2_epu32(next, w);
            }
            // The upper two words of the message sum move down for the second pair of rounds.
            msg = _mm_shuffle_epi32(msg, 0x0E);
            state0 = _mm_sha256rnds2_epu32(state0, state1, msg);
            if (g >= 1 && g <= 12) m[(g + 3) & 3] = _mm_sha256msg1_epu32(m[(g + 3) & 3], w);
        }
        state0 = _mm_add_epi32(state0, abefSaved);
        state1 = _mm_add_epi32(state1, cdghSaved);
    }

    // Back from ABEF and CDGH to the A to H order of state[].
    tmp = _mm_shuffle_epi32(state0, 0x1B);         // FEBA
    state1 = _mm_shuffle_epi32(state1, 0xB1);      // DCHG
    state0 = _mm_blend_epi16(tmp, state1, 0xF0);   // DCBA
    state1 = _mm_alignr_epi8(state1, tmp, 8);      // ABEF
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[0]), state0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[4]), state1);
}

#endif

bool fastPath() {
#ifdef GW_SHA_EXTENSIONS
    // The static is set on first use, once per process and thread-safe, so cpuid runs only once.
    static const bool has = cpuHasShaExtensions();
    return has;
#else
    return false;
#endif
}

}  // namespace

Sha256::Sha256() {
    if (!fastPath()) portable_ = std::make_unique<QCryptographicHash>(QCryptographicHash::Sha256);
    reset();
}

Sha256::~Sha256() = default;

bool Sha256::accelerated() { return fastPath(); }

void Sha256::reset() {
    // The standard's initial hash value, also set again after each result().
    state_ = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    pendingBytes_ = 0;
    totalBytes_ = 0;
    if (portable_) portable_->reset();
}

void Sha256::compress(const uint8_t* blocks, size_t count) {
#ifdef GW_SHA_EXTENSIONS
    // Reached only when portable_ is null, which happens only when the extensions were found, so
    // the call always has them.
    compressWithExtensions(state_.data(), blocks, count);
#else
    (void)blocks;
    (void)count;
#endif
}

void Sha256::addData(const void* data, size_t size) {
    if (portable_) {
        portable_->addData(QByteArrayView(static_cast<const char*>(data), qsizetype(size)));
        return;
    }
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    totalBytes_ += size;
    // A partly filled buffer is topped up first: with 40 bytes pending and 30 added, 24 complete
    // the block, it is compressed, and the other 6 go on below.
    if (pendingBytes_ > 0) {
        const size_t take = std::min(size, pending_.size() - pendingBytes_);
        std::memcpy(pending_.data() + pendingBytes_, bytes, take);
        pendingBytes_ += take;
        bytes += take;
        size -= take;
        if (pendingBytes_ < pending_.size()) return;
        compress(pending_.data(), 1);
        pendingBytes_ = 0;
    }
    // Whole blocks are compressed straight from the caller's memory; only the remainder, under 64
    // bytes, is copied.
    compress(bytes, size / 64);
    bytes += size / 64 * 64;
    size %= 64;
    std::memcpy(pending_.data(), bytes, size);
    pendingBytes_ = size;
}

QByteArray Sha256::result() {
    QByteArray digest;
    if (portable_) {
        digest = portable_->result();
        reset();
        return digest;
    }
    // Padding: 0x80, zeros up to 56 bytes into a block, the length in bits.
    const uint64_t bits = totalBytes_ * 8;
    uint8_t tail[128] = {};
    std::memcpy(tail, pending_.data(), pendingBytes_);
    tail[pendingBytes_] = 0x80;
    // The 0x80 byte and the 8-byte length fit in one block only when under 56 bytes are pending:
    // with 60 pending, 0x80 goes at 60 and the length at 120 to 127, giving two blocks.
    const size_t tailBytes = pendingBytes_ < 56 ? 64 : 128;
    // The length in bits is stored big-endian in the last 8 bytes of the padding.
    for (int i = 0; i < 8; ++i) tail[tailBytes - 1 - size_t(i)] = uint8_t(bits >> (8 * i));
    compress(tail, tailBytes / 64);
    digest.resize(32);
    // Each state word is written big-endian, making the 32-byte digest.
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 4; ++j) digest[i * 4 + j] = char(uint8_t(state_[size_t(i)] >> (24 - 8 * j)));
    reset();
    return digest;
}

}  // namespace gw
