#pragma once

#include <string>
#include <string_view>

// The texts of the storage tab's saved crawls and database location.
namespace talvix::StorageRows {

// A saved crawl's title: the host of its start address, else the address as typed.
std::string title(std::string_view seed);
// The delete confirmation's button: "Delete " and the host, or "Delete crawl" without one.
std::string deleteButton(std::string_view seed);

// `path` with a leading `home` folder shown as "~" (only at the start, and only for the whole
// folder name: "/home/ann" does not shorten "/home/anne").
std::string shortenedHome(std::string_view path, std::string_view home);

} // namespace talvix::StorageRows
