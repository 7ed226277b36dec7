#pragma once

#include <map>
#include <string>
#include <vector>

// Reads a page's JSON-LD blocks: the schema types declared, the rich-result types that lack a
// property search engines need, blocks that are not valid JSON, and the first author and dates
// named. Pure and safe on any thread; hostile blocks (huge, deeply nested) never throw.
namespace talvix::StructuredData {

struct Result {
    std::vector<std::string> types;    // each once, in the order first met
    std::vector<std::string> problems; // each once, sorted
    std::string author;
    std::string published;
    std::string modified;
    bool operator==(const Result&) const = default;
};

// Per type, the property groups an object of that type needs: one property of every group.
const std::map<std::string, std::vector<std::vector<std::string>>, std::less<>>& required();

// The JSON-LD texts of one page, in document order.
Result check(const std::vector<std::string>& blocks);

} // namespace talvix::StructuredData
