#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/Bounds.h"
#include "model/GlyphPlacement.h"

namespace gw {

// Allocates without zeroing what a default-constructed element leaves
// unset: the blocks of an import are filled by the threads that decode them,
// so the window's thread neither clears 3.2 MB nor takes its page faults.
template <typename T>
struct UninitializedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UninitializedAllocator<U>;
    };
    UninitializedAllocator() = default;
    template <typename U>
    UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
    template <typename U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible<U>::value) {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// Everything an import writes into one typeface: the pixels of all its blocks
// and, when it has a glyph table, the block number and placement of slots
// 1..190. Nothing else of the typeface is carried.
struct TypefaceImport {
    using BlockPixels = std::array<uint8_t, kBlockBytes>;  // row after row

    // [0] is block 1; resize() leaves the new blocks' bytes unset.
    std::vector<BlockPixels, UninitializedAllocator<BlockPixels>> blocks;
    std::vector<GlyphPlacement> placements;   // [0] is slot 1; empty without a glyph table
    std::vector<uint8_t> glyphBlocks;         // [0] is slot 1, 0-based as stored; empty: each record keeps its own
};

}  // namespace gw
