#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "TalvixCore/Analysis/Analyzer/ParseArena.h"

namespace talvix {
namespace {

// Blocks of every size come back aligned for any type, apart from each other, and survive later
// allocations: a block larger than a chunk included.
TEST(ParseArenaTests, BlocksAreAlignedDistinctAndKept)
{
    ParseArena arena;
    struct Block {
        unsigned char* bytes;
        std::size_t size;
    };
    std::vector<Block> blocks;
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{17}, std::size_t{4096},
                                   std::size_t{200'000}, std::size_t{5}, std::size_t{9'000'000}, std::size_t{64}}) {
        auto* bytes = static_cast<unsigned char*>(ParseArena::allocateFor(&arena, size));
        ASSERT_NE(bytes, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bytes) % alignof(std::max_align_t), 0U) << size;
        std::memset(bytes, static_cast<int>(blocks.size() + 1), size);
        blocks.push_back({bytes, size});
    }
    ParseArena::release(&arena, blocks.front().bytes); // a no-op until the arena ends
    for (std::size_t index = 0; index < blocks.size(); ++index) {
        const auto& [bytes, size] = blocks[index];
        for (std::size_t offset = 0; offset < size; offset += 997)
            ASSERT_EQ(bytes[offset], static_cast<unsigned char>(index + 1)) << "block " << index;
    }
    EXPECT_GE(arena.reserved(), 9'200'000U);
}

// Small blocks come from a few chunks, not one system allocation each.
TEST(ParseArenaTests, SmallBlocksShareChunks)
{
    ParseArena arena;
    for (int block = 0; block < 10'000; ++block)
        (void)arena.allocate(24);
    EXPECT_LT(arena.reserved(), 1'000'000U);
    EXPECT_GE(arena.reserved(), 10'000U * 32);
}

} // namespace
} // namespace talvix
