#pragma once

#include <cstddef>
#include <cstdint>
#include <locale>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TalvixCore/Insights/SiteGraph/SiteGraph.h"

// What the full-window site map lists and highlights: its sections by size, the pages a search
// or an isolated section lights up, and the line that says so.
namespace talvix::MapSections {

struct Row {
    int section = -1;
    std::string label;
    // The section's HTML pages (its 404s, redirects and files left out).
    int pages = 0;
    std::int64_t issues = 0;
    // The section's colour slot (limit 6; 6 is "other").
    int slot = 6;
    bool operator==(const Row&) const = default;
};

// The largest `limit` sections, largest first (equal sizes keep the tree's order), with their
// issue sums.
std::vector<Row> rows(const SiteGraph& graph, std::size_t limit = 40);

// The sections list's columns, in the unit its texts are measured in: the page and the issue
// counts each as wide as their widest figure or their title, and the side column as wide as the
// widest label needs beside them (`around` is what else a row and its panel take: the dot, the
// insets and the gaps), from `least` up to `most`; only past `most` is a label shortened.
struct ListWidths {
    double pages = 0;
    double issues = 0;
    double column = 0;
    bool operator==(const ListWidths&) const = default;
};
ListWidths listWidths(double widestLabel, double widestPages, double widestIssues, double around, double least,
                      double most);

// The pages whose address contains the query, letter case aside (scheme and host included).
std::vector<int> matching(const SiteGraph& graph, std::string_view query);
// The pages of a section; none for an index outside the tree.
std::vector<int> members(const SiteGraph& graph, int section);

// The map's subtitle: the search's matches, the isolated section's size, what another screen left
// lit (`carried`, the caption that screen gives its highlight), or how to use the map.
std::string subtitle(const SiteGraph& graph, std::string_view query, std::size_t matches, std::optional<int> section,
                     const std::optional<std::string>& carried, const std::locale& locale);

// The status tag of a page: its status in digits, "queued" before a response.
struct StatusTag {
    enum class Tint { none, warning, critical, serverError };
    std::string text;
    Tint tint = Tint::none;
    bool operator==(const StatusTag&) const = default;
};
StatusTag statusTag(int status);

} // namespace talvix::MapSections
