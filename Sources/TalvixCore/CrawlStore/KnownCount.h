#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace talvix::sqlite {
class Connection;
}

namespace talvix {

// The answer of one count statement, learnt without running it: a page list's window that ends
// before its limit has passed every row the count would test. The list asks for the count of the
// same rows right after its window; a search or filter that no index answers would otherwise test
// every page of the crawl twice. It holds only on the connection it was learnt on, while that
// connection has changed no row and seen no other connection commit or change the schema since.
class KnownCount {
public:
    void remember(sqlite::Connection& db, std::string sql, std::vector<std::string> arguments, std::int64_t count);
    // The remembered count of `sql` over `arguments`, if it still holds.
    std::optional<std::int64_t> find(sqlite::Connection& db, const std::string& sql,
                                     const std::vector<std::string>& arguments) const;
    // After a rollback, which takes back rows without counting a change.
    void forget();

private:
    struct Stamp {
        const sqlite::Connection* connection = nullptr;
        std::int64_t changes = 0;
        std::int64_t dataVersion = 0;
        std::int64_t schemaVersion = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp stampOf(sqlite::Connection& db);

    struct Known {
        Stamp stamp;
        std::string sql;
        std::vector<std::string> arguments;
        std::int64_t count = 0;
    };
    std::optional<Known> known_;
};

} // namespace talvix
