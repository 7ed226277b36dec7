#pragma once

#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/PageFilter/PageFilter.h"

namespace talvix {

// One parameterised SQL condition and the texts for its "?" placeholders, in order.
struct SQLCondition {
    std::string condition;
    std::vector<std::string> arguments;
    bool operator==(const SQLCondition&) const = default;
};

// Where a page's link and finding counts and word count come from: counted from the links,
// findings and record, or read from a finished crawl's stored figures (the same values).
enum class PageFigures { counted, stored };

// The filter's condition over the page listing, in which the pages table is `p`; none when no
// active rule produces one. User values (rule values, custom-rule names) are only ever
// arguments, never statement text.
std::optional<SQLCondition> filterClause(const PageFilter& filter, PageFigures figures = PageFigures::counted);

// The SQL expression a plain field tests (none for the list and custom fields).
std::optional<std::string> fieldSQL(PageFilter::Field field, PageFigures figures = PageFigures::counted);

} // namespace talvix
