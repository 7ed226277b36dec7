/*
 * Supplies the text of the link evidence table and tracks the requests that fill it. The
 * LinkEvidence functions derive titles, columns and cells from a variant and a link. LinkLoads
 * hands out an Ask through fresh or more, and the caller returns it with the result to arrived or
 * failed. The generation number and the offset in the Ask decide whether an answer still fits the
 * rows held.
 */
#include "TalvixCore/Screens/Issues/LinkEvidence.h"

#include <algorithm>

#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/Formatting/Percent.h"
#include "TalvixCore/Screens/Pages/PageCells.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {

namespace LinkEvidence {

// The store's own list is consulted, so this stays in step with the findings the store can give
// links for.
bool isLinkType(const std::string& type)
{
    const auto& types = CrawlStore::linkFindings();
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Matches the exact type text; a type not named here uses the general links layout.
Variant variant(const std::string& type)
{
    if (type == "Broken image reference") return Variant::image;
    if (type == "Redirected internal link") return Variant::redirect;
    if (type == "Broken external link") return Variant::external;
    return Variant::links;
}

std::string title(Variant variant)
{
    return variant == Variant::image ? "Image references" : "Links";
}

std::vector<std::string> columns(Variant variant)
{
    switch (variant) {
    case Variant::image: return {"On page", "Image", "Response", "Alt text"};
    case Variant::redirect: return {"On page", "Links to", "Redirects to", "Link text"};
    // These two share the columns below; they differ in the target cell, where external links keep
    // the whole address.
    case Variant::links:
    case Variant::external: break;
    }
    return {"On page", "Links to", "Response", "Link text"};
}

std::string caption(Variant variant, std::int64_t total, std::int64_t pages, const std::locale& locale)
{
    return counted(total, variant == Variant::image ? "reference" : "link", locale) + " on " +
           counted(pages, "page", locale);
}

// With 450 links in total, 200 loaded rows leave 250 and offer 200 more, while 400 loaded rows
// offer the last 50.
std::optional<std::string> showMore(std::int64_t total, std::size_t loaded, const std::locale& locale)
{
    const std::int64_t left = total - static_cast<std::int64_t>(loaded);
    if (left <= 0) return std::nullopt;
    return "Show " + grouped(std::min<std::int64_t>(left, 200), locale) + " more";
}

Cell onPage(const LinkInstance& link)
{
    return {Studio::path(link.source), "Open " + link.source + " in the Page Inspector", FigureTone::ink};
}

Cell target(Variant variant, const LinkInstance& link)
{
    return {variant == Variant::external ? link.target : Studio::path(link.target), link.target, FigureTone::ink};
}

Cell response(Variant variant, const LinkInstance& link)
{
    if (variant == Variant::redirect) {
        // A redirect with no answer of its own reads like any other status below 300.
        return {std::to_string(link.status) + " \u2192 " + Studio::path(link.final), link.final,
                PageCells::statusTone(link.status)};
    }
    const int deciding = link.decidingStatus();
    // A deciding status of zero or below is no HTTP status, so it is coloured as critical without
    // asking statusTone.
    const FigureTone tone = deciding <= 0 ? FigureTone::critical : PageCells::statusTone(deciding);
    return {link.outcome(), link.final.empty() ? link.error : "Redirects to " + link.final, tone};
}

Cell anchor(Variant variant, const LinkInstance& link)
{
    if (link.anchor.empty())
        return {variant == Variant::image ? "No alt text" : "No link text", {}, FigureTone::ink3};
    return {"\u201C" + link.anchor + "\u201D", {}, FigureTone::ink2};
}

} // namespace LinkEvidence

// Raising the generation makes answers to earlier asks stale. The old rows stay in place until the
// new ones arrive, but type_ is cleared, so they are no longer assigned to a check and more() asks
// for nothing.
std::optional<LinkLoads::Ask> LinkLoads::fresh(const std::string& type, bool canRead)
{
    if (!LinkEvidence::isLinkType(type) || !canRead) {
        rows_.clear();
        total_ = 0;
        return std::nullopt;
    }
    type_.reset();
    failed_ = false;
    return Ask{true, ++generation_, type, 0};
}

// Reuses the current generation, as it continues the rows of the last fresh read. The offset is
// the number of rows held, so 200 loaded rows ask from 200 onwards.
std::optional<LinkLoads::Ask> LinkLoads::more(const std::string& type, bool canRead) const
{
    if (!canRead || type_ != type || static_cast<std::int64_t>(rows_.size()) >= total_) return std::nullopt;
    return Ask{false, generation_, type, static_cast<std::int64_t>(rows_.size())};
}

// Returns true only when the state changed. The total is replaced by an appended page too, so the
// remaining number follows the latest answer.
bool LinkLoads::arrived(const Ask& ask, std::vector<LinkInstance> rows, std::int64_t total)
{
    if (ask.generation != generation_) return false;
    if (ask.fresh) {
        rows_ = std::move(rows);
    } else {
        // The rows on screen must still be the ones this page continues.
        if (type_ != ask.type || static_cast<std::int64_t>(rows_.size()) != ask.offset) return false;
        rows_.insert(rows_.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    }
    total_ = total;
    type_ = ask.type;
    return true;
}

// A failed "show more" is not recorded, so the rows already loaded stay usable and can be
// continued with another ask.
bool LinkLoads::failed(const Ask& ask)
{
    if (!ask.fresh || ask.generation != generation_) return false;
    failed_ = true;
    failedType_ = ask.type;
    return true;
}

} // namespace talvix
