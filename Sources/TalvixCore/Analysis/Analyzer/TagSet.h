#pragma once

#include <bitset>
#include <initializer_list>

#include <gumbo.h>

namespace talvix {

// A set of the parser's tag numbers, tested in constant time.
using TagSet = std::bitset<GUMBO_TAG_LAST + 1>;

inline TagSet tagSet(std::initializer_list<GumboTag> tags)
{
    TagSet set;
    for (const auto tag : tags)
        set.set(tag);
    return set;
}

} // namespace talvix
