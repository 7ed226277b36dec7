#include "TalvixCore/Analysis/Analyzer/ParseArena.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace talvix {

namespace {

constexpr std::size_t alignment = alignof(std::max_align_t);
// A typical page's parse fits in the first two or three chunks; each new chunk doubles, up to a
// size past which the system maps pages on demand anyway.
constexpr std::size_t firstChunk = 64 * 1024;
constexpr std::size_t largestChunk = 4 * 1024 * 1024;

std::size_t aligned(std::size_t size)
{
    return (size + alignment - 1) & ~(alignment - 1);
}

} // namespace

void ParseArena::FreeChunk::operator()(std::byte* chunk) const
{
    std::free(chunk);
}

void* ParseArena::allocate(std::size_t size)
{
    size = aligned(std::max<std::size_t>(size, 1));
    if (size > left_) {
        const std::size_t grown = chunks_.empty() ? firstChunk : std::min(largestChunk, 2 * reserved_);
        const std::size_t chunkSize = std::max(grown, size);
        auto* chunk = static_cast<std::byte*>(std::malloc(chunkSize));
        if (chunk == nullptr) throw std::bad_alloc();
        chunks_.emplace_back(chunk);
        next_ = chunk;
        left_ = chunkSize;
        reserved_ += chunkSize;
    }
    void* block = next_;
    next_ += size;
    left_ -= size;
    return block;
}

void* ParseArena::allocateFor(void* arena, std::size_t size)
{
    // The parser is C and checks no allocation: running out of memory there ends the process,
    // as it would with the parser's own allocator.
    try {
        return static_cast<ParseArena*>(arena)->allocate(size);
    } catch (const std::bad_alloc&) {
        std::abort();
    }
}

void ParseArena::release(void*, void*)
{
    // Blocks go back with the whole arena.
}

} // namespace talvix
