/*
 * Builds the technical comparison table from one or two site profiles. build() takes the second
 * profile only while two sites are compared, then sends each profile through the same cell
 * function row by row, so both columns follow one rule. A cell holds a text and, where a meter
 * makes sense, a fraction; the small helpers decide what stands in when a figure cannot be
 * computed.
 */
#include "TalvixCore/Screens/Strategy/TechnicalTab.h"

#include <functional>

namespace talvix::technicaltab {

namespace {

Cell share(std::int64_t count, const SiteProfile& profile)
{
    // Avoids dividing by zero. The fraction is 0 and not none, so the cell still has a meter, an
    // empty one, unlike a missing health score.
    if (profile.htmlPages == 0) return {"\u2014", 0.0};
    const double fraction = static_cast<double>(count) / static_cast<double>(profile.htmlPages);
    return {strategyformat::percent(fraction), fraction};
}

Cell health(const SiteProfile& profile)
{
    if (!profile.health) return {"\u2014", std::nullopt};
    // Health runs from 0 to 100 and the meter from 0 to 1, so a health of 72 fills 0.72.
    return {std::to_string(*profile.health), static_cast<double>(*profile.health) / 100};
}

Cell javaScript(const SiteProfile& profile)
{
    // The share is taken of the rendered pages, not of all HTML pages: 5 dependent pages of 20
    // rendered give 25%. With nothing rendered the need for JavaScript is unknown, which a "0%"
    // would hide.
    if (profile.rendered == 0) return {"not rendered", std::nullopt};
    return {strategyformat::percent(static_cast<double>(profile.jsDependent) / static_cast<double>(profile.rendered)),
            std::nullopt};
}

} // namespace

std::string headlineSentence(const SiteProfile& you, const SiteProfile* them, const NumberStyle& numbers)
{
    if (!you.health) return "No page could be scored in this crawl.";
    // Falls back to the sentence about one site when the second has no profile or no score. The
    // order of these checks is what makes both health values present in the two returns below.
    if (!them || !them->health)
        return you.site + " has a site health of " + std::to_string(*you.health) + ": " + numbers.count(you.cleanPages) +
               " of " + numbers.count(you.htmlPages) + " pages have no issues.";
    if (*you.health == *them->health) return "Both sites have a site health of " + std::to_string(*you.health) + ".";
    return "Your site health is " + std::to_string(*you.health) + ", against " + std::to_string(*them->health) +
           " for " + them->site + ".";
}

Model build(const StrategyLoaded& loaded, const StrategyStyle& style)
{
    Model model;
    // Nothing below can run without the open site's profile, so the model carries only the loading
    // mark until it arrives.
    if (!loaded.profile) {
        model.loading = true;
        return model;
    }
    const SiteProfile& you = *loaded.profile;
    // May be null even while two sites are compared, if the second profile is absent; the table
    // then has one column.
    const SiteProfile* them = loaded.secondProfile();
    model.headline = {headlineSentence(you, them, style.numbers),
                      "Site health is the average of per-page scores: a page with no issues scores 100, warnings only "
                      "60, any critical issue 0."};
    model.youHeading = them ? "You \u00B7 " + you.site : you.site;
    if (them) model.themHeading = them->site;
    // Applies one cell function to each site present, and leaves `them` unset in every row when
    // there is no second profile. Rows appear in the order of the calls below.
    const auto row = [&](std::string label, std::string detail, const std::function<Cell(const SiteProfile&)>& cell) {
        Row made{std::move(label), std::move(detail), cell(you)};
        if (them) made.them = cell(*them);
        model.rows.push_back(std::move(made));
    };
    // Makes a cell function from a pointer to a count in SiteProfile. The pointer is captured by
    // value because the returned function is used after this lambda has ended.
    const auto shareOf = [](std::int64_t SiteProfile::*field) {
        return [field](const SiteProfile& profile) { return share(profile.*field, profile); };
    };
    row("Site health", "average of page scores", health);
    row("Pages with no issues", "of crawled HTML pages", shareOf(&SiteProfile::cleanPages));
    row("Indexable", "could appear in search results", shareOf(&SiteProfile::indexable));
    // No fraction is given, because a time has no whole to be a share of.
    row("Median response", "server time, lower is faster", [&](const SiteProfile& profile) {
        return Cell{strategyformat::ms(profile.medianResponse, style.numbers), std::nullopt};
    });
    row("Structured data", "pages with any", shareOf(&SiteProfile::schema));
    row("Dated", "pages giving a date", shareOf(&SiteProfile::dated));
    row("Author named", "pages naming one", shareOf(&SiteProfile::authored));
    row("Question headings", "pages with one", shareOf(&SiteProfile::questions));
    row("Needs JavaScript", "words mostly appear only after it runs", javaScript);
    model.note = "Each site is read from its latest finished crawl, with that crawl\u2019s settings. A crawl that "
                 "stopped early or didn\u2019t render JavaScript can make a site look different from how it is.";
    return model;
}

} // namespace talvix::technicaltab
