#pragma once

#include <cstdint>
#include <string>

namespace talvix {

// One line of a page's list of incoming or outgoing links.
struct LinkRow {
    // Position in its list, from 0; the identity within that one list only.
    std::int64_t id = 0;
    // The address at the other end of the link.
    std::string url;
    std::string anchor;
    // Status of that address; 0 when there is none.
    int status = 0;
    // Its frontier state in the crawl; empty when it is not a page of the crawl.
    std::string state;

    LinkRow() = default;
    LinkRow(std::int64_t id, std::string url, std::string anchor, int status, std::string state)
        : id(id), url(std::move(url)), anchor(std::move(anchor)), status(status), state(std::move(state))
    {
    }

    bool operator==(const LinkRow&) const = default;
};

} // namespace talvix

template <> struct std::hash<talvix::LinkRow> {
    std::size_t operator()(const talvix::LinkRow& row) const noexcept;
};
