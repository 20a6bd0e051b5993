/*
 * Wraps an XXH3-128 streaming state, fed by addData and finished by result.
 */
#include "rcf/ContentHash.h"

#include <new>

#include <xxhash.h>

namespace gw {

ContentHash::ContentHash() : state_(XXH3_createState()) {
    // Throws when libxxhash cannot allocate the state.
    if (!state_) throw std::bad_alloc();
    XXH3_128bits_reset(state_);
}

ContentHash::~ContentHash() { XXH3_freeState(state_); }

void ContentHash::addData(const void* data, size_t size) { XXH3_128bits_update(state_, data, size); }

QByteArray ContentHash::result() {
    XXH128_canonical_t canonical;
    XXH128_canonicalFromHash(&canonical, XXH3_128bits_digest(state_));
    // The reset lets the same object hash a new stream.
    XXH3_128bits_reset(state_);
    return QByteArray(reinterpret_cast<const char*>(canonical.digest), int(sizeof canonical.digest));
}

}  // namespace gw
