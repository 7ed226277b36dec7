#pragma once

#include <functional>
#include <string>

namespace talvix {

// Brings a crawl database of the former layout (every key repeating the crawl's text id and
// whole addresses; data version 4 and earlier) to the current one. The converted database is
// written to a file of its own beside the old one, in one transaction; only once that has
// committed does it take the old file's place, so a conversion that fails or is cut short leaves
// the old file as it was.
class LayoutConversion {
public:
    // One line about the step under way, for the start-up task ("Updating the crawl database:
    // links (5 of 17)").
    using Progress = std::function<void(const std::string& line)>;

    // Whether the database file at `path` has the former layout. False for a missing or empty
    // file, and for one that is not a database (opening it then fails with SQLite's message).
    static bool needed(const std::string& path);

    // Converts the file at `path`. Throws TalvixError::database with a message that names the
    // cause when the conversion fails; the file at `path` is then unchanged.
    static void run(const std::string& path, const Progress& progress = {});
};

} // namespace talvix
