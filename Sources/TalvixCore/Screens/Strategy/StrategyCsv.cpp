/*
 * Chooses which export a tab offers and builds its text in memory. The plan maps the tab to a kind
 * and a file name, and the caller passes that kind back with the same loaded state to get the
 * contents. Each builder starts a writer with a fixed header, adds rows of already formatted cells
 * and takes the text at the end. Values that are unknown become empty cells, so they stay distinct
 * from a real zero or "no". The builders rely on the plan's checks for the data they dereference.
 */
#include "TalvixCore/Screens/Strategy/StrategyCsv.h"

#include <algorithm>
#include <cmath>

#include "TalvixCore/Foundation/Support/Csv.h"
#include "TalvixCore/Screens/Strategy/StrategyFormat.h"
#include "TalvixCore/Screens/Strategy/StrategyTabs.h"

namespace talvix::strategycsv {

namespace {

using Stage = ContentStrategy::Stage;

// Columns are matched to cells by position only, so a change to a header needs the same change in
// the code that writes its rows.
const char* const topicsHeader = "Topic,Found from,Where,Pages,Words,Median words,Questions,Published in last 90 days,"
                                 "Updated in last 12 months,Newest,Oldest,URL";
const char* const pagesHeader =
    "Site,URL,Title,Section,Funnel stage,Stage rule,Links on to a later stage,Published,Modified,Updated in last 12 "
    "months,New since previous crawl,Changed since previous crawl,Author,Words,Internal link score";
const char* const gapsHeader = "Only on,Kind,Item,Pages there,Pages on the other site,Words there,Example";
const char* const profileHeader = "Site,Kind,Item,Value";

std::string number(std::int64_t value)
{
    return std::to_string(value);
}

// A number rounded halves away from zero; empty when absent or not finite.
std::string roundedCell(const std::optional<double>& value)
{
    // The finite check must come before the cast, because converting NaN or infinity to an integer
    // is undefined. 2.5 gives "3" and -2.5 gives "-3".
    if (!value || !std::isfinite(*value)) return {};
    return number(static_cast<std::int64_t>(std::round(*value)));
}

std::string dateCell(const std::optional<Date>& date)
{
    return date ? strategyformat::isoDay(*date) : std::string();
}

std::string flag(bool value)
{
    return value ? "yes" : "no";
}

// Gathers one file's text. The header is added as it stands, already joined by commas, while rows
// go through the shared cell rule. Taking the text moves it out, so that must be the last call.
class Writer {
public:
    explicit Writer(const char* header) : text_(std::string(header) + "\n") {}
    void row(const std::vector<std::string>& cells) { text_ += csv::line(cells, csv::LineEnd::lf); }
    std::string take() { return std::move(text_); }

private:
    std::string text_;
};

// The address of the first listed page, used as a gap's example. The numbers index this strategy's
// own pages, so a list from the other site would name the wrong page; an empty list or a first
// number out of range gives an empty cell.
std::string url(const ContentStrategy& strategy, const std::vector<std::size_t>& pages)
{
    if (pages.empty() || pages.front() >= strategy.pages.size()) return {};
    return strategy.pages[pages.front()].url;
}

// A count that pages without a date cannot give is unknown, as the screen's "—" says: an empty
// cell, not a 0 that reads as "none".
std::string datedCount(std::int64_t count, bool known)
{
    return known ? number(count) : std::string();
}

// Writes one row per page of a topic and repeats the topic's figures on each, so summing the Pages
// or Words column counts a topic several times. A topic of three pages gives three rows, each with
// 3 under Pages; a topic without pages gives none.
std::string topicsFile(const ContentStrategy& strategy)
{
    Writer writer(topicsHeader);
    for (const auto& topic : strategy.topics) {
        // A modified date on any page is enough to make the updated count known, even with no
        // dated page. With no dated page and one modified page, the 90-day cell is empty but the
        // 12-month cell holds a number.
        bool modified = false;
        for (const std::size_t index : topic.pages)
            modified = modified || strategy.pages[index].modified.has_value();
        for (const std::size_t index : topic.pages) {
            writer.row({topic.name, toString(topic.source), topic.origin,
                        number(static_cast<std::int64_t>(topic.pages.size())), number(topic.words),
                        number(topic.medianWords), number(topic.questions), datedCount(topic.recent, topic.dated != 0),
                        datedCount(topic.updated, topic.dated != 0 || modified), dateCell(topic.newest),
                        dateCell(topic.oldest), strategy.pages[index].url});
        }
    }
    return writer.take();
}

std::string pagesFile(const StrategyLoaded& loaded)
{
    Writer writer(pagesHeader);
    // The open site's pages come first, then the second site's when there is one. Both share one
    // header, and the Site column tells them apart.
    for (const ContentStrategy* strategy : {loaded.data.get(), loaded.second()}) {
        if (!strategy) continue;
        for (const auto& page : strategy->pages)
            writer.row(pageCells(*strategy, page));
    }
    return writer.take();
}

// Writes what one side has over the other. The strategy must be the one this side was built from,
// since page numbers are looked up in it. Questions, page types and formats have "0" for the other
// site and an empty words cell, and formats have no example address either.
void gapSide(Writer& writer, const ContentGaps::Side& side, const ContentStrategy& strategy)
{
    const auto topicRow = [&](const ContentGaps::TopicGap& gap, const char* kind) {
        writer.row({side.site, kind, gap.topic.name, number(static_cast<std::int64_t>(gap.topic.pages.size())),
                    number(gap.otherPages), number(gap.topic.words), url(strategy, gap.topic.pages)});
    };
    for (const auto& gap : side.only)
        topicRow(gap, "Topic");
    for (const auto& gap : side.more) {
        const bool alsoOnly = std::find(side.only.begin(), side.only.end(), gap) != side.only.end();
        topicRow(gap, alsoOnly ? "Topic" : "Much more");
    }
    for (const auto& question : side.questions)
        writer.row({side.site, "Question", question.question, "1", "0", "", question.url});
    for (const auto& page : side.templates)
        writer.row({side.site, "Page type", page.pattern + " " + page.shape,
                    number(static_cast<std::int64_t>(page.pages.size())), "0", "", url(strategy, page.pages)});
    for (const auto& [name, count] : side.formats)
        writer.row({side.site, "Format", name, number(count), "0", "", ""});
}

std::string gapsFile(const StrategyLoaded& loaded)
{
    Writer writer(gapsHeader);
    // The other site's side comes first, so what the open site lacks leads the file. The gaps and
    // both strategies are dereferenced without a check; the plan offers this kind only while
    // comparing.
    gapSide(writer, loaded.gaps->b, *loaded.other);
    gapSide(writer, loaded.gaps->a, *loaded.data);
    return writer.take();
}

// Writes a profile in long form, one figure per row, so lists of any length fit the same four
// columns. Single figures leave Item empty, while list entries put the page, site or language
// there.
void profileRows(Writer& writer, const SiteProfile& profile)
{
    const auto row = [&](const char* kind, const std::string& item, const std::string& value) {
        writer.row({profile.site, kind, item, value});
    };
    row("Site health", "", profile.health ? number(*profile.health) : std::string());
    row("HTML pages", "", number(profile.htmlPages));
    row("Pages with no issues", "", number(profile.cleanPages));
    row("Indexable pages", "", number(profile.indexable));
    row("Pages with structured data", "", number(profile.schema));
    row("Dated pages", "", number(profile.dated));
    row("Pages naming an author", "", number(profile.authored));
    row("Pages with question headings", "", number(profile.questions));
    row("Rendered pages", "", number(profile.rendered));
    // Unknown where the screen shows "not rendered" or "\u2014": no page rendered, no time measured.
    row("Pages that need JavaScript", "", profile.rendered != 0 ? number(profile.jsDependent) : std::string());
    // The measured time is in seconds and the column in milliseconds: 0.2346 becomes 234.6 and is
    // written as "235".
    row("Median response (ms)", "",
        profile.medianResponse > 0 ? roundedCell(profile.medianResponse * 1000) : std::string());
    for (const auto& page : profile.topLinked)
        row("Most linked page", page.url, roundedCell(page.score));
    for (const auto& site : profile.outbound)
        row("Links to site", site.name, number(site.count));
    for (const auto& language : profile.languages)
        row("hreflang language", language.name, number(language.count));
}

std::string profileFile(const StrategyLoaded& loaded)
{
    Writer writer(profileHeader);
    if (loaded.profile) profileRows(writer, *loaded.profile);
    // The second profile needs the second strategy as well, the same condition that puts "-vs-" in
    // the planned name. With no profile at all, the file is just its header.
    if (loaded.second() && loaded.otherProfile) profileRows(writer, *loaded.otherProfile);
    return writer.take();
}

} // namespace

std::string safeName(const std::string& name)
{
    std::string safe = name;
    for (char& c : safe) {
        // Where char is signed, bytes of non-ASCII UTF-8 letters are negative and would pass the
        // test for control characters. The cast keeps them, so only the listed ASCII characters
        // change: "example.com:8080" becomes "example.com-8080".
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7F) c = '-';
    }
    return safe;
}

std::optional<Plan> plan(const StrategyLoaded& loaded, const std::string& tab)
{
    if (!loaded.data) return std::nullopt;
    const std::string effective = strategytabs::effective(tab);
    const std::string& own = loaded.data->site;
    const ContentStrategy* second = loaded.second();
    const std::string versus = second ? "-vs-" + second->site : "";
    // This test must come before the final return, which takes the topics tab when not comparing,
    // along with every tab not matched above it. That topics file covers the open site alone, so
    // its name leaves out the second site.
    if (effective == "topics" && loaded.comparing())
        return Plan{Kind::gaps, safeName(own + "-vs-" + loaded.other->site + "-content-gaps.csv")};
    if (effective == "funnel" || effective == "publishing" || effective == "types")
        return Plan{Kind::pages, safeName(own + versus + "-pages.csv")};
    if (effective == "priorities" || effective == "technical")
        return Plan{Kind::profile, safeName(own + versus + "-" + effective + ".csv")};
    return Plan{Kind::topics, safeName(own + "-topics.csv")};
}

// The kind should come from a plan made for the same loaded state, because the topics and gaps
// builders dereference their data unchecked. The return after the switch covers a value outside
// the enumerators.
std::string file(Kind kind, const StrategyLoaded& loaded)
{
    switch (kind) {
    case Kind::topics: return topicsFile(*loaded.data);
    case Kind::pages: return pagesFile(loaded);
    case Kind::gaps: return gapsFile(loaded);
    case Kind::profile: return profileFile(loaded);
    }
    return {};
}

std::vector<std::string> pageCells(const ContentStrategy& strategy, const ContentStrategy::Page& page)
{
    // Only learning and comparing pages get a yes or no for leading on; other stages get an empty
    // cell.
    const bool leads = page.stage == Stage::learning || page.stage == Stage::comparing;
    // Without a previous crawl, new and changed are unknown, so both cells stay empty instead of
    // reading "no".
    const bool compared = strategy.previousCrawl.has_value();
    return {strategy.site,
            page.url,
            page.title,
            page.section,
            toString(page.stage),
            page.stageRule,
            leads ? flag(page.leadsOn) : std::string(),
            dateCell(page.published),
            dateCell(page.modified),
            flag(strategy.isUpdated(page, 365)),
            compared ? flag(page.firstSeen) : std::string(),
            compared ? flag(page.changed) : std::string(),
            page.author,
            number(page.words),
            roundedCell(page.linkScore)};
}

} // namespace talvix::strategycsv
