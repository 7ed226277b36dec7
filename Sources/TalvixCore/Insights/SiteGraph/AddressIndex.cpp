/*
 * Fills a linear-probing hash table kept at most half full, so that each probe meets an empty slot
 * and ends.
 */
#include "TalvixCore/Insights/SiteGraph/AddressIndex.h"

namespace talvix {

void AddressIndex::insert(std::string_view address, int node)
{
    // With 16 slots the ninth insert grows the table: (8 + 1) * 2 > 16.
    if ((size_ + 1) * 2 > slots_.size()) grow();
    place({hashOf(address), node});
    ++size_;
}

void AddressIndex::place(Slot slot)
{
    std::size_t at = slot.hash & mask();
    while (slots_[at].node >= 0)
        at = (at + 1) & mask();
    slots_[at] = slot;
}

void AddressIndex::grow()
{
    std::vector<Slot> old = std::move(slots_);
    // Doubling from 16 keeps the size a power of two, which mask() needs.
    slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
    for (const Slot& slot : old) {
        if (slot.node >= 0) place(slot);
    }
}

} // namespace talvix
