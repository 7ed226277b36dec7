#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "TalvixCore/Foundation/Records/PageQuery.h"
#include "TalvixCore/Foundation/Support/EnumText.h"

namespace talvix {

// What an export of a stored crawl holds.
struct ExportOptions {
    // Which pages a pages CSV holds when no query is given.
    enum class Rows { all, pages, files };

    Rows rows = Rows::all;
    // Twelve further columns in the pages CSV.
    bool allColumns = false;
    // Issues CSV and its count: keep notices.
    bool includeNotices = true;
    // Issues CSV and its count: only critical issues; wins over `includeNotices`.
    bool criticalOnly = false;
    // Selects and orders the pages of the pages CSV when present.
    std::optional<PageQuery> query;
    // The HTML audit names the crawl's site health (`CrawlReport::health`) when it is given.
    std::optional<std::int64_t> health;

    bool operator==(const ExportOptions&) const = default;
};

template <> struct EnumTexts<ExportOptions::Rows> {
    static constexpr std::array entries{std::pair{ExportOptions::Rows::all, std::string_view("all")},
                                        std::pair{ExportOptions::Rows::pages, std::string_view("pages")},
                                        std::pair{ExportOptions::Rows::files, std::string_view("files")}};
};

} // namespace talvix
