#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace talvix {

// The address ids of one crawl that its writer met lately, with the frontier depth of those that
// are pages. Every saved page names a hundred addresses, most of them known (the site's
// navigation, its neighbours): answering those from memory spares the writer two index lookups
// each. An id never changes while its crawl lives; a depth changes only through the writer, which
// keeps it here, or through writes the store did not make itself, after which the owner clears
// the book. Bounded: past `capacity` entries it starts over.
class AddressBook {
public:
    struct Entry {
        std::int64_t id = 0;
        // The frontier row's depth; none when the address has no frontier row.
        std::optional<std::int64_t> depth;
    };

    explicit AddressBook(std::size_t capacity = 200'000) : capacity_(capacity) {}

    // Entries of another crawl are dropped when the book turns to `crawl`.
    void use(std::int64_t crawl);
    const Entry* find(std::string_view url) const;
    void remember(std::string_view url, Entry entry);
    void clear();

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    std::size_t capacity_;
    std::int64_t crawl_ = 0;
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries_;
};

} // namespace talvix
