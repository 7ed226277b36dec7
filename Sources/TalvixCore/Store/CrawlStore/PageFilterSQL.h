#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/PageFilter/PageFilter.h"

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

// How a page's inbound links are counted: from a finished crawl's links by target, from the
// crawl's links grouped by target once per statement (a live crawl has no links by target: the
// statement then begins with `groupedInbound`), or from the counts the store keeps of a live crawl
// (the SQL function live_inbound of its own connection; its anchors are still grouped).
enum class InboundLinks { byTarget, grouped, counted };

// "WITH ..." tables of the crawl's inbound link counts and anchors per target, for statements
// that count with InboundLinks::grouped or counted; each is read only when a statement uses it.
// With `references`, also the counts `referencesSQL` reads.
std::string groupedInbound(std::int64_t crawl, bool references = false);

// The filter's condition over the page listing, in which the page row is `p` and its record `r`;
// none when no active rule produces one. User values (rule values, custom-rule names) are only
// ever arguments, never statement text.
std::optional<SQLCondition> filterClause(const PageFilter& filter, PageFigures figures = PageFigures::counted,
                                         InboundLinks inbound = InboundLinks::byTarget);

// The schema-type rule's test of a page's list of type names, with the value as its one argument.
std::string schemaTypeSQL(const std::string& value);
// The page's type names that are texts without the delimiter, each between two delimiters ("" for
// none), as the stored figures hold them; and the same test over such a list, for a value without
// the delimiter: a page matches exactly when its list holds the value.
constexpr char schemaTypeDelimiter = '\x1f';
std::string schemaTypeListSQL();
std::string storedSchemaTypeSQL(const std::string& list);

// A page's count of distinct pages that link to it with a hyperlink.
std::string inboundSQL(InboundLinks inbound);
// A page's count of distinct pages it links to with a hyperlink.
std::string outboundSQL(InboundLinks inbound);
// A file's count of the other pages that reference it: that link to it or load it as an image,
// a script or a style sheet, each page once. Hyperlinks alone leave every image at 0. Without
// links by target, the statement begins with `groupedInbound(crawl, true)`.
std::string referencesSQL(InboundLinks inbound);
// The stored link kinds by which a page references a file, as an SQL list: "(1,2,3,4)".
std::string referenceKinds();

// The SQL expression a plain field tests (none for the list and custom fields).
std::optional<std::string> fieldSQL(PageFilter::Field field, PageFigures figures = PageFigures::counted,
                                    InboundLinks inbound = InboundLinks::byTarget);

} // namespace talvix
