#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace talvix {

// The memory of one document's parse: blocks handed out in order from a few large chunks and
// given back all at once when the arena ends. The parser makes tens of thousands of small
// allocations per page and frees them one by one again; here a page costs a few chunks, and its
// tree is dropped without a walk. Not thread-safe: one parse at a time.
class ParseArena {
public:
    ParseArena() = default;
    ParseArena(const ParseArena&) = delete;
    ParseArena& operator=(const ParseArena&) = delete;

    // `size` bytes aligned for any type; never null (throws std::bad_alloc).
    void* allocate(std::size_t size);
    // Bytes taken from the system so far.
    std::size_t reserved() const { return reserved_; }

    // The parser's allocator and deallocator, with the arena as their user data. The allocator
    // ends the process when memory runs out, as the parser cannot take an exception.
    static void* allocateFor(void* arena, std::size_t size);
    static void release(void* arena, void* block);

private:
    struct FreeChunk {
        void operator()(std::byte* chunk) const;
    };

    std::vector<std::unique_ptr<std::byte, FreeChunk>> chunks_;
    std::byte* next_ = nullptr;
    std::size_t left_ = 0;
    std::size_t reserved_ = 0;
};

} // namespace talvix
