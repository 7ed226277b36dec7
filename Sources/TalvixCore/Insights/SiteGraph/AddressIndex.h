#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace talvix {

// Node indices looked up by their address text, without a second copy of every address: the
// table holds only indices and hashes (8 bytes a slot, at most half full) and asks its owner for
// the address of an index when a hash matches. A value: copying it copies the table.
class AddressIndex {
public:
    // The index whose address (as `addressOf` gives it) equals `address`, or none.
    template <typename AddressOf> std::optional<int> find(std::string_view address, AddressOf&& addressOf) const
    {
        if (slots_.empty()) return std::nullopt;
        const std::uint32_t hash = hashOf(address);
        for (std::size_t slot = hash & mask(); slots_[slot].node >= 0; slot = (slot + 1) & mask()) {
            if (slots_[slot].hash == hash && addressOf(slots_[slot].node) == address) return slots_[slot].node;
        }
        return std::nullopt;
    }

    // Records `node` under `address`, which must not be in the table yet.
    void insert(std::string_view address, int node);
    std::size_t size() const { return size_; }

private:
    struct Slot {
        std::uint32_t hash = 0;
        int node = -1;
        bool operator==(const Slot&) const = default;
    };
    static std::uint32_t hashOf(std::string_view address)
    {
        return static_cast<std::uint32_t>(std::hash<std::string_view>{}(address));
    }
    std::size_t mask() const { return slots_.size() - 1; }
    void place(Slot slot);
    void grow();

    std::vector<Slot> slots_;
    std::size_t size_ = 0;

public:
    bool operator==(const AddressIndex&) const = default;
};

} // namespace talvix
