#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "TalvixCore/Foundation/Records/Heading.h"
#include "TalvixCore/Foundation/Support/Date.h"
#include "TalvixCore/Foundation/Support/EnumText.h"

namespace talvix {

// The content-strategy model of one stored crawl: every analysed HTML page with its funnel stage,
// dates, author and question headings, and the site's sections, topics, URL templates and
// authors. A plain value, rebuilt whenever it is needed and never stored; pages are referred to
// everywhere by their index in `pages`. Texts compare and sort in the one text order of
// `textorder` (canonically equivalent texts are equal). Every age and window is measured against
// `asOf`, never against the clock; a day is 86,400 s and months are Gregorian months in UTC.
struct ContentStrategy {
    enum class Stage { learning, comparing, buying, other, unsorted };

    struct Page {
        std::string url;
        // As stored, not cleaned of a site-name tail.
        std::string title;
        std::int64_t words = 0;
        bool indexable = false;
        // "/" and the first path segment when the path has two or more segments, else "/".
        std::string section = "/";
        // Dates more than a day after `asOf` are dropped.
        std::optional<Date> published;
        // As found (no limit), or the sitemap's lastmod when the page has none.
        std::optional<Date> modified;
        std::string author;
        // Question headings of levels 1 to 3, trimmed, in document order.
        std::vector<std::string> questions;
        std::vector<std::string> schemaTypes;
        bool firstSeen = false;
        bool changed = false;
        Stage stage = Stage::unsorted;
        std::string stageRule;
        // A learning or comparing page that links to a page of a later stage; set by `addLinks`.
        bool leadsOn = false;
        std::optional<double> linkScore;
        // The matching text, for the analysis only: the stemmed cleaned title, main heading and
        // level-2 headings joined with " | ".
        std::string text;

        const std::string& id() const { return url; }
        friend bool operator==(const Page& a, const Page& b);
    };

    struct Topic {
        enum class Source { folder, category, breadcrumb, phrase };

        std::string name;
        Source source = Source::phrase;
        // The folder path, the listing page's address, the first crumb text, or the phrase.
        std::string origin;
        // Lower-case stemmed words joined with single spaces.
        std::string key;
        std::vector<std::size_t> pages;
        std::int64_t words = 0;
        std::int64_t medianWords = 0;
        std::int64_t questions = 0;
        std::int64_t recent = 0;
        std::int64_t dated = 0;
        std::int64_t updated = 0;
        std::optional<Date> newest;
        std::optional<Date> oldest;

        // The source's text, U+0001, then the key.
        std::string id() const;
        friend bool operator==(const Topic& a, const Topic& b);

        // The topic order: more pages first, then more words, then by id.
        static bool before(const Topic& a, const Topic& b);
    };

    struct Section {
        std::string path;
        std::vector<std::size_t> pages;
        std::int64_t words = 0;
        std::int64_t medianWords = 0;
        std::int64_t indexable = 0;
        std::int64_t recent = 0;
        std::int64_t dated = 0;
        std::optional<Date> newest;

        const std::string& id() const { return path; }
        friend bool operator==(const Section& a, const Section& b);
    };

    struct Template {
        // A folder pattern ending in "/*", or in "/*/*" when merged over sibling folders.
        std::string pattern;
        // Stemmed title words with "{x}" for the part the slug repeats.
        std::string shape;
        std::vector<std::size_t> pages;
        std::int64_t medianWords = 0;

        // The pattern, U+0001, then the shape.
        std::string id() const;
        friend bool operator==(const Template& a, const Template& b);
    };

    struct Month {
        // The first instant of a calendar month in UTC.
        Date start;
        std::int64_t published = 0;
        std::int64_t updated = 0;

        Date id() const { return start; }
        bool operator==(const Month&) const = default;
    };

    struct Author {
        std::string name;
        std::int64_t pages = 0;
        std::int64_t recent = 0;
        std::optional<Date> newest;
        // The sections with most of the author's pages, at most three.
        std::vector<std::string> sections;

        const std::string& id() const { return name; }
        friend bool operator==(const Author& a, const Author& b);
    };

    // One crawled page as the store hands it to the builder; texts as found, unparsed.
    struct Input {
        std::string url;
        std::string title;
        std::int64_t words = 0;
        bool indexable = false;
        std::vector<Heading> headings;
        std::string published;
        std::string modified;
        std::string author;
        std::vector<std::string> schemaTypes;
        // Only the JSON-LD blocks that mention "BreadcrumbList".
        std::vector<std::string> schemaJSON;
        // The greatest sitemap lastmod text of the address; empty when none.
        std::string lastmod;
        std::uint64_t simhash = 0;
        std::optional<double> linkScore;
    };

    // The earlier crawl of the same site: its start and each page address with its fingerprint
    // (0 when it had none).
    struct Previous {
        Date date;
        std::unordered_map<std::string, std::uint64_t> pages;
    };

    // Listing pages mapped to the addresses of the strategy pages they link to, in link order.
    using Hubs = std::unordered_map<std::string, std::vector<std::string>>;
    using Count = std::pair<std::string, std::int64_t>;
    // A link between two pages of the strategy by their indices: (source, target).
    using PageLink = std::pair<std::uint32_t, std::uint32_t>;

    std::string site;
    Date asOf;
    std::vector<Page> pages;
    std::vector<Section> sections;
    std::vector<Topic> topics;
    std::vector<Template> templates;
    std::vector<Author> authors;
    std::int64_t datedPages = 0;
    std::int64_t modifiedOnly = 0;
    std::int64_t undated = 0;
    bool sitemapDatesIgnored = false;
    std::int64_t sitemapDatesUsed = 0;
    std::optional<Date> previousCrawl;

    // The empty model, measured against the current instant.
    ContentStrategy();
    // The empty model of `site` measured against `asOf`; reads no clock.
    ContentStrategy(std::string site, Date asOf);

    // Site, reference date, pages and topics; nothing else takes part.
    friend bool operator==(const ContentStrategy& a, const ContentStrategy& b);

    // ---- The builder ----

    // The model of one crawl's HTML pages: page i is made from input i. Pure: no store, no clock,
    // no failure.
    static ContentStrategy build(const std::vector<Input>& inputs, const std::string& site, Date asOf, const Hubs& hubs,
                                 const std::optional<Previous>& previous);
    // A date as pages write it: the three ISO 8601 forms, else a leading yyyy-mm-dd; only dates
    // after 1995-01-01T00:00:00Z.
    static std::optional<Date> date(std::string_view text);
    // The URL templates of `pages` with at least `minimum` pages each, most pages first.
    static std::vector<Template> templatesOf(const std::vector<Page>& pages, std::size_t minimum);
    // The funnel stage of a page and the text of the rule that decided it.
    static std::pair<Stage, std::string> stage(std::string_view url, std::string_view title, std::string_view h1,
                                               const std::vector<std::string>& schemaTypes);

    // ---- Text tools ----

    // The words of `text` (split at spaces) joined with single spaces, each of four or more
    // characters ending in "s" but not "ss" without that "s".
    static std::string stems(std::string_view text);
    // The matching form: the stemmed, lower-case words of `text` joined with single spaces.
    static std::string normalised(std::string_view text);
    // The title without its tail when the tail names the site (`siteKey`, or a tail shared by more
    // than two titles per `tailCounts`).
    static std::string plainTitle(const std::string& title, const std::optional<std::string>& siteKey,
                                  const std::unordered_map<std::string, std::int64_t>& tailCounts);
    // A heading of level 1 to 3 phrased as a question.
    static bool isQuestionHeading(const Heading& heading);
    // Each distinct text with its number of occurrences, most first, then by text.
    static std::vector<Count> counted(const std::vector<std::string>& items);
    // The element at index count/2 of the sorted values; 0 for none.
    static std::int64_t median(std::vector<std::int64_t> values);
    // The middle crumb names of the breadcrumb trails of a page's JSON-LD blocks.
    static std::vector<std::string> breadcrumbs(const std::vector<std::string>& blocks);
    // A topic key as the title of one of its pages writes it (the 20 lowest of the distinct indices
    // `members`, ascending), else the key, with its first character upper-cased.
    static std::string display(std::string_view key, const std::vector<Page>& pages,
                               const std::vector<std::size_t>& members);

    // ---- Word lists (lower case; built once, read-only, any thread) ----

    using WordSet = std::unordered_set<std::string_view>;
    static const WordSet& buyingPaths();
    static const WordSet& comparingPaths();
    static const WordSet& learningPaths();
    static const WordSet& otherPaths();
    static const WordSet& taxonomy();
    static const WordSet& stopWords();
    static const WordSet& boilerplate();
    static const std::vector<std::string_view>& comparingTitle();
    static const std::vector<std::string_view>& learningTitle();
    // The taxonomy words in one fixed order, for statements that list them.
    static const std::vector<std::string_view>& taxonomyWords();

    // ---- Figures ----

    // Each structured-data type with its number of occurrences over all pages, in counted order.
    std::vector<Count> schemaTypes() const;
    std::int64_t totalWords() const;
    std::int64_t questionCount() const;
    std::int64_t firstSeenCount() const;
    std::int64_t changedCount() const;
    // Pages the previous crawl of the site also crawled (0 without one): those `changed` is of.
    std::int64_t crawledBeforeCount() const;
    // Indices of the pages in `stage`, ascending.
    std::vector<std::size_t> pagesIn(Stage stage) const;
    // Pages in the learning, comparing or buying stage.
    std::int64_t funnelPages() const;
    // Pages in `stage` over `funnelPages`; 0 without funnel pages.
    double share(Stage stage) const;
    struct Leading {
        std::int64_t count = 0;
        std::int64_t of = 0;
        bool operator==(const Leading&) const = default;
    };
    // Of the pages in `stage`, how many lead on.
    Leading leadingOn(Stage stage) const;
    // Learning and comparing pages that lead nowhere, ascending.
    std::vector<std::size_t> deadEnds() const;

    // ---- Time questions (against `asOf`; an absent page list means every page) ----

    using PageList = std::optional<std::vector<std::size_t>>;
    static constexpr int recentDays = 90;
    // Present, at or before `asOf` and at most 90 days before it.
    bool isRecent(const std::optional<Date>& date) const;
    // The later of the page's dates, ignoring dates more than a day after `asOf`.
    std::optional<Date> lastChange(const Page& page) const;
    // Modified within `days` (up to a day ahead) and, when published, more than 7 days after it.
    bool isUpdated(const Page& page, int days) const;
    std::int64_t updated(int days, const PageList& of = std::nullopt) const;
    // Published at or before `asOf` and at most `days` before it.
    std::int64_t published(int days, const PageList& of = std::nullopt) const;
    std::int64_t datedAtAll() const;
    // The median age in whole days of the pages' last changes.
    std::optional<std::int64_t> medianAgeDays() const;
    // The last `count` calendar months up to `asOf`, oldest first, with their counts.
    std::vector<Month> months(int count, const PageList& of = std::nullopt) const;
    // The median gap in days between consecutive publications of the last 365 days.
    std::optional<double> medianGapDays(const PageList& of = std::nullopt) const;
    std::vector<Topic> recentFocus() const;
    std::vector<Topic> refreshedTopics() const;
    std::vector<Topic> newTopics() const;
    std::vector<Topic> quietTopics() const;

    // Marks the learning and comparing pages that link to a page of a later stage. Links by
    // address: pairs with an address that is not a page are ignored (a repeated address counts as
    // its first page).
    void addLinks(const std::vector<std::pair<std::string, std::string>>& links);
    // The same for links given by page index.
    void addLinks(const std::vector<PageLink>& links);
};

template <> struct EnumTexts<ContentStrategy::Stage> {
    static constexpr std::array entries{
        std::pair{ContentStrategy::Stage::learning, std::string_view("Learning")},
        std::pair{ContentStrategy::Stage::comparing, std::string_view("Comparing")},
        std::pair{ContentStrategy::Stage::buying, std::string_view("Buying")},
        std::pair{ContentStrategy::Stage::other, std::string_view("Other")},
        std::pair{ContentStrategy::Stage::unsorted, std::string_view("Unsorted")},
    };
};

template <> struct EnumTexts<ContentStrategy::Topic::Source> {
    static constexpr std::array entries{
        std::pair{ContentStrategy::Topic::Source::folder, std::string_view("Folder")},
        std::pair{ContentStrategy::Topic::Source::category, std::string_view("Category page")},
        std::pair{ContentStrategy::Topic::Source::breadcrumb, std::string_view("Breadcrumb")},
        std::pair{ContentStrategy::Topic::Source::phrase, std::string_view("Titles and headings")},
    };
};

// What the stages mean in the funnel. The raw value (`toString`) is the stage's display text and
// its id; `fromString` accepts exactly the five raw values.
namespace stages {
// The funnel's stages in the order screens draw them.
inline constexpr std::array<ContentStrategy::Stage, 3> funnel{
    ContentStrategy::Stage::learning, ContentStrategy::Stage::comparing, ContentStrategy::Stage::buying};
// The position in the funnel; none for the other and unsorted stages.
std::optional<int> step(ContentStrategy::Stage stage);
// "ToFu", "MoFu", "BoFu", or empty outside the funnel.
std::string_view shortName(ContentStrategy::Stage stage);
std::string_view detail(ContentStrategy::Stage stage);
} // namespace stages

} // namespace talvix
