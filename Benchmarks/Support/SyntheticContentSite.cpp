/*
 * Builds the pages, links and dates of an invented gardening site from a page index and the
 * constructor's values alone. Indexes are cut into fixed ranges (the home page, category and tag
 * listings, company pages, then articles), and the address, title, page and link code all read
 * those same ranges. A hash of the index and a salt gives a repeatable number, which picks words
 * from the tables below and decides shares and dates. Reusing a salt in two methods keeps them in
 * step, so an article's folder, title and schema type agree. The object does not change after
 * construction, and its methods can be called in any order.
 */
#include "SyntheticContentSite.h"

#include <array>
#include <chrono>
#include <cstdio>

namespace talvix::bench {

namespace {

// One splitmix64 step, in unsigned arithmetic that wraps by definition. Each operation can be
// undone, so two different inputs give two different outputs, and neighbouring indexes come out
// looking unrelated. The constants and shifts shape all hashed choices: changing one gives another
// site, and benchmark results from before and after no longer measure the same data.
std::uint64_t mix(std::uint64_t value)
{
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}

// Words of a gardening and outdoor site; the competitor reads the lists from further on, so the
// two sites share some topics and not others.
const std::vector<std::string> topics = {
    "vegetables",  "herbs",    "roses",      "lawns",      "compost",  "orchards", "ponds",      "hedges",
    "succulents",  "tomatoes", "beekeeping", "greenhouse", "mulching", "seeds",    "pruning",    "irrigation",
    "wildflowers", "bulbs",    "fungi",      "ferns",      "bonsai",   "cacti",    "orchids",    "moss",
    "hydroponics", "trellis",  "soil",       "pests",      "shrubs",   "climbers", "containers", "allotments"};

// Holds 120 different words, the same number as `tags`. Tag addresses take their word from here by
// index modulo the size, so with a shorter list, or a repeated word, two tag pages would share one
// address.
const std::vector<std::string> nouns = {
    "soil",    "seed",     "root",        "leaf",   "bed",      "border",   "path",     "fence",     "shed",
    "tool",    "spade",    "hose",        "pot",    "tray",     "frame",    "cloche",   "net",       "cane",
    "tie",     "label",    "bulb",        "tuber",  "cutting",  "graft",    "bud",      "stem",      "flower",
    "fruit",   "berry",    "vine",        "tree",   "shrub",    "hedge",    "lawn",     "meadow",    "pond",
    "stream",  "rockery",  "terrace",     "patio",  "deck",     "bench",    "arch",     "pergola",   "trellis",
    "planter", "window",   "balcony",     "roof",   "wall",     "compost",  "manure",   "mulch",     "bark",
    "gravel",  "sand",     "clay",        "loam",   "peat",     "leafmold", "worm",     "beetle",    "aphid",
    "slug",    "snail",    "caterpillar", "moth",   "bee",      "wasp",     "ladybird", "bird",      "hedgehog",
    "frog",    "toad",     "newt",        "fox",    "mole",     "vole",     "rabbit",   "deer",      "tomato",
    "potato",  "carrot",   "onion",       "garlic", "leek",     "bean",     "pea",      "cabbage",   "kale",
    "lettuce", "spinach",  "chard",       "beet",   "radish",   "squash",   "pumpkin",  "courgette", "pepper",
    "chili",   "basil",    "mint",        "thyme",  "sage",     "rosemary", "parsley",  "chive",     "dill",
    "fennel",  "lavender", "rose",        "tulip",  "daffodil", "lily",     "iris",     "peony",     "dahlia",
    "aster",   "poppy",    "daisy"};

const std::vector<std::string> adjectives = {
    "easy",   "quick",   "small",  "shady",   "sunny",  "dry",      "wet",    "winter",  "spring",   "summer",
    "autumn", "organic", "native", "hardy",   "tender", "compact",  "tall",   "dwarf",   "wild",     "urban",
    "simple", "cheap",   "modern", "classic", "raised", "vertical", "indoor", "outdoor", "heritage", "perennial"};

const std::vector<std::string> verbs = {"grow",    "plant", "prune", "feed",  "water", "protect", "divide",   "sow",
                                        "harvest", "store", "repot", "train", "mulch", "weed",    "propagate"};

const std::vector<std::string> suffixes = {
    "tips", "guide", "ideas", "for beginners", "checklist", "explained", "in pots", "on a budget", "", "", "", ""};

const std::vector<std::string> cities = {
    "lisbon", "porto",  "madrid",  "seville", "bilbao", "valencia", "paris",   "lyon",    "nantes",  "bordeaux",
    "berlin", "munich", "hamburg", "cologne", "vienna", "zurich",   "geneva",  "milan",   "turin",   "florence",
    "rome",   "naples", "athens",  "sofia",   "prague", "krakow",   "warsaw",  "gdansk",  "riga",    "tallinn",
    "oslo",   "bergen", "malmo",   "dublin",  "cork",   "leeds",    "bristol", "glasgow", "cardiff", "york"};

const std::vector<std::string> brands = {"acme",  "nova",  "zeta",  "orbit", "lumen", "pico",
                                         "terra", "flora", "verde", "sylva", "ridge", "brook"};

const std::vector<std::string> authors = {
    "Ann Lee",   "Bo Chen",    "Cara Diaz",  "Dev Patel",   "Eli Stone", "Fay Moss",  "Gus Hale",
    "Hana Ito",  "Ivo Petrov", "Jo Marsh",   "Kai Berg",    "Lea Roux",  "Max Ortiz", "Nia Okafor",
    "Oli Grant", "Pia Lund",   "Quin Byrne", "Rae Kim",     "Sol Vega",  "Tia Novak", "Uma Rao",
    "Vic Hart",  "Wen Zhou",   "Xan Silva",  "Yara Haddad", "Zed Frost", "Ada Quist", "Ben Ruiz"};

// Wraps any value onto the list, so callers pass raw hashes or indexes without a range check. The
// list must not be empty, as the modulo would divide by zero. Callers that need several words from
// one hash shift it (`h`, `h >> 8`, `h >> 16`), so that each word depends on other low bits.
// Adding or removing a word moves the choices for nearly all values.
template <typename List> const auto& pick(const List& list, std::uint64_t value)
{
    return list[static_cast<std::size_t>(value % list.size())];
}

std::string capitalised(std::string text)
{
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

// A run of other characters becomes one hyphen: it is added only after a letter or digit, which
// also keeps the slug from starting with one. The last loop drops a hyphen left at the end. "How
// to: sow!" gives "how-to-sow", and text without ASCII letters or digits gives an empty slug.
std::string slugOf(const std::string& text)
{
    std::string slug;
    for (const char character : text) {
        if ((character >= 'a' && character <= 'z') || (character >= '0' && character <= '9'))
            slug += character;
        else if (character >= 'A' && character <= 'Z')
            slug += static_cast<char>(character - 'A' + 'a');
        else if (!slug.empty() && slug.back() != '-')
            slug += '-';
    }
    while (!slug.empty() && slug.back() == '-')
        slug.pop_back();
    return slug;
}

constexpr double day = 86400;
// 2024-06-15T08:00:00Z.
constexpr double crawlStartUnix = 1718438400;
const std::array<std::string, 6> companyPaths = {"/about/",   "/contact/",  "/pricing/",
                                                 "/privacy/", "/features/", "/team/"};

// Writes a time in one of four shapes, so that date parsing meets variety: 0 is a full UTC
// timestamp, 1 the date alone, 2 has a fraction and a numeric offset, and any other value gives
// date, hour and minute without a zone. For 1718438400, form 0 gives 2024-06-15T08:00:00Z and form
// 1 gives 2024-06-15. Fractions of a second in the argument are cut off.
std::string isoDate(double unixSeconds, int form)
{
    const auto seconds = static_cast<std::int64_t>(unixSeconds);
    // Rounds down, not towards zero, so the time of day computed from it stays within 0 to 86399
    // for times before 1970 too.
    const auto days = std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds(std::chrono::seconds(seconds)));
    const std::chrono::year_month_day date{days};
    const auto ofDay = seconds - days.time_since_epoch().count() * 86400;
    char text[48];
    const int year = static_cast<int>(date.year());
    const auto month = static_cast<unsigned>(date.month());
    const auto dayOfMonth = static_cast<unsigned>(date.day());
    const auto hour = static_cast<int>(ofDay / 3600), minute = static_cast<int>(ofDay / 60 % 60),
               second = static_cast<int>(ofDay % 60);
    switch (form) {
    case 0:
        std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", year, month, dayOfMonth, hour, minute,
                      second);
        break;
    case 1:
        std::snprintf(text, sizeof text, "%04d-%02u-%02u", year, month, dayOfMonth);
        break;
    case 2:
        std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.250+02:00", year, month, dayOfMonth, hour,
                      minute, second);
        break;
    default:
        std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d", year, month, dayOfMonth, hour, minute);
        break;
    }
    return text;
}

} // namespace

SyntheticContentSite::SyntheticContentSite(std::string host, std::int64_t pages, int flavour, int revision)
    : host_(std::move(host)), pages_(pages), flavour_(flavour), revision_(revision)
{
}

// The salt names the decision: the same index and salt give the same number in whichever method
// asks, and a new decision needs a salt of its own to be independent of the others. `flavour_`
// goes in, so a competitor gets other values. `revision_` does not, so both crawls of a site share
// addresses, titles and dates, and can be matched page by page.
std::uint64_t SyntheticContentSite::hash(std::int64_t index, std::uint64_t salt) const
{
    return mix(static_cast<std::uint64_t>(index) * 0x1000193ULL + salt * 0x9E37ULL +
               static_cast<std::uint64_t>(flavour_));
}

std::string SyntheticContentSite::seed() const
{
    return "https://" + host_ + "/";
}

// The previous revision starts 30 days earlier, on 2024-05-16 at 08:00 UTC. Only this start moves:
// the page dates count back from `crawlStartUnix` in both revisions.
Date SyntheticContentSite::started() const
{
    return Date::fromUnixSeconds(crawlStartUnix - (revision_ ? 30 * day : 0));
}

// 1 + 24 + 120 + 6 = 151. Index 0 is the home page, 1 to 24 are categories, 25 to 144 tags, 145 to
// 150 company pages, and articles follow from 151 on.
std::int64_t SyntheticContentSite::firstArticle() const
{
    return 1 + categories + tags + static_cast<std::int64_t>(companyPaths.size());
}

// The previous revision lacks one article in twenty, beginning with 167, 187 and 207; home,
// listing and company pages are in both. `page`, `links` and `lastmod` do not ask this, so a
// caller building the previous crawl has to skip the missing indexes itself.
bool SyntheticContentSite::exists(std::int64_t index) const
{
    return revision_ == 0 || index < firstArticle() || index % 20 != 7;
}

// Salt 1 gives the article's kind as a percentage: 40 blog, 20 guide, 15 review, 10 news, 10 shop
// and 5 help. `titleOf` and `page` repeat these limits with the same salt, so a changed limit has
// to change in all three. The index at the end of each path keeps addresses unique when the picked
// words repeat. Index 151, if it is a guide, ends in "bergen-151", since 151 % 40 is 31.
std::string SyntheticContentSite::articlePath(std::int64_t index) const
{
    const auto kind = hash(index, 1) % 100;
    const auto article = index - firstArticle();
    // The same sum as the category address in `url`, so article n lies in the folder of category
    // page 1 + n % 24, the one `links` points it to. Flavour 0 uses topics 0 to 23 and flavour 1
    // uses 8 to 31, which leaves 16 in common.
    const auto topic = pick(topics, static_cast<std::uint64_t>(article % categories) + flavour_ * 8);
    const auto number = std::to_string(index);
    if (kind < 40) {
        const auto h = hash(index, 2);
        const std::string folder = flavour_ ? "/articles/" : "/blog/";
        return folder + topic + "/" + pick(adjectives, h) + "-" + pick(nouns, h >> 8) + "-" + pick(nouns, h >> 16) +
               "-" + number;
    }
    if (kind < 60)
        return "/guides/" + std::to_string(2021 + hash(index, 3) % 4) + "/" + pick(cities, index) + "-" + number;
    if (kind < 75) return "/reviews/" + pick(brands, hash(index, 4)) + "-" + pick(nouns, hash(index, 5)) + "-" + number;
    if (kind < 85) {
        const auto year = 2021 + hash(index, 6) % 4;
        const auto month = 1 + hash(index, 7) % 12;
        return "/news/" + std::to_string(year) + "/" + (month < 10 ? "0" : "") + std::to_string(month) + "/" +
               pick(nouns, hash(index, 8)) + "-" + pick(verbs, hash(index, 9)) + "-" + number;
    }
    if (kind < 95)
        return "/shop/" + topic + "/" + pick(brands, hash(index, 10)) + "-" + pick(nouns, hash(index, 11)) + "-" +
               number;
    return "/help/" + slugOf("how to " + pick(verbs, hash(index, 12)) + " " + pick(nouns, hash(index, 13))) + "-" +
           number;
}

// The tests run in index order, and each relies on the ones before it having failed. The index is
// not checked against `pages_`, so callers stay within the site. For flavour 0, index 1 is
// "/category/vegetables/", 25 is "/tag/stem/" and 145 is "/about/".
std::string SyntheticContentSite::url(std::int64_t index) const
{
    const auto origin = "https://" + host_;
    if (index == 0) return origin + "/";
    if (index <= categories)
        return origin + "/category/" + pick(topics, static_cast<std::uint64_t>(index - 1) + flavour_ * 8) + "/";
    if (index <= categories + tags)
        return origin + "/tag/" + pick(nouns, static_cast<std::uint64_t>(index) + flavour_ * 40) + "/";
    if (index < firstArticle()) return origin + companyPaths[static_cast<std::size_t>(index - 1 - categories - tags)];
    return origin + articlePath(index);
}

// Repeats the picks of `url` and `articlePath` with the same salts, so the title of a blog, guide,
// review, shop or help page names the words in its address. Blog, news and help titles carry no
// number, so two articles can end up with the same title.
std::string SyntheticContentSite::titleOf(std::int64_t index) const
{
    const std::string site = flavour_ ? "Rival Greens" : "Garden Notes";
    if (index == 0) return site + " | Home";
    if (index <= categories)
        return capitalised(pick(topics, static_cast<std::uint64_t>(index - 1) + flavour_ * 8)) + " | " + site;
    if (index <= categories + tags)
        return "Tag: " + pick(nouns, static_cast<std::uint64_t>(index) + flavour_ * 40) + " | " + site;
    if (index < firstArticle()) {
        // In the order of `companyPaths`, because both are read with the same offset; reordering
        // one alone would put a title on the wrong page.
        static const std::array<std::string, 6> names = {"About us",       "Contact",  "Pricing",
                                                         "Privacy policy", "Features", "Our team"};
        return names[static_cast<std::size_t>(index - 1 - categories - tags)] + " | " + site;
    }
    const auto kind = hash(index, 1) % 100;
    const auto number = std::to_string(index);
    std::string head;
    if (kind < 40 || (kind >= 75 && kind < 85)) {
        const auto h = hash(index, 2);
        // Takes bits above those used for the three words. An empty suffix adds no space either,
        // so the title has no double blank before the site name.
        const auto suffix = pick(suffixes, h >> 24);
        head = capitalised(pick(adjectives, h)) + " " + pick(nouns, h >> 8) + " " + pick(nouns, h >> 16) +
               (suffix.empty() ? "" : " " + suffix);
    } else if (kind < 60) {
        head = "Things to do in " + capitalised(pick(cities, index)) + " " + number;
    } else if (kind < 75) {
        head = capitalised(pick(brands, hash(index, 4))) + " " + capitalised(pick(nouns, hash(index, 5))) + " " +
               number + " review";
    } else if (kind < 95) {
        head = "Buy " + capitalised(pick(brands, hash(index, 10))) + " " + pick(nouns, hash(index, 11)) + " " + number +
               " online";
    } else {
        head = "How to " + pick(verbs, hash(index, 12)) + " your " + pick(nouns, hash(index, 13));
    }
    return head + " | " + site;
}

// Fills the record without touching a network or a store. A page that answers 404 still gets its
// full content, and `revision_` matters in one place, the fingerprint.
PageRecord SyntheticContentSite::page(std::int64_t index) const
{
    const auto h = hash(index, 20);
    // The home page has depth 0 and the others get 1 to 4 from the hash. The depth is not measured
    // along the links that `links` returns.
    PageRecord page(url(index), index == 0 ? 0 : 1 + static_cast<int>(h % 4));
    page.state = "done";
    page.status = h % 97 == 5 ? 404 : 200;
    page.finalStatus = page.status;
    page.finalURL = page.url;
    page.contentType = h % 13 == 0 ? "text/html" : "text/html; charset=utf-8";
    page.responseTime = 0.05 + static_cast<double>(h % 700) / 1000.0;
    page.ttfb = page.responseTime / 3;
    page.bytes = 18000 + static_cast<std::int64_t>(h % 90000);
    page.title = titleOf(index);
    page.description = "Notes on " + page.title + ", written long enough to read like the meta description of a page.";
    page.canonicals = {page.url};
    page.language = "en";
    page.viewport = "width=device-width, initial-scale=1";
    page.structuredData = true;
    page.wordCount = 200 + static_cast<std::int64_t>(hash(index, 21) % 2300);
    page.contentHash = std::to_string(h) + std::string(40, 'c');
    for (int image = 0; image < 3; ++image) {
        PageImage made;
        made.url = "https://" + host_ + "/img/" + std::to_string((index + image) % 700) + ".jpg";
        made.alt = "Photo " + std::to_string(image);
        page.images.push_back(made);
    }
    page.inSitemap = true;
    page.attempts = 1;

    // Cuts the site name off for the main heading, the last breadcrumb and the headline. The last
    // " | " is the right one because site names contain none. The home title puts the site name
    // first, so there the head is the site name itself.
    const auto separator = page.title.rfind(" | ");
    const auto head = page.title.substr(0, separator);
    const auto topicNouns = hash(index, 22);
    page.headings = {Heading{1, head},
                     Heading{2, capitalised(pick(nouns, topicNouns)) + " " + pick(nouns, topicNouns >> 8)},
                     Heading{2, "Why " + pick(nouns, topicNouns >> 16) + " matters"}};
    // Two pages in five get the level 3 question, and one in seven the "What is" question below.
    // The two tests do not depend on each other, so a page can have both, one or neither.
    if (topicNouns % 5 < 2)
        page.headings.push_back(
            Heading{3, "How do I " + pick(verbs, topicNouns >> 24) + " " + pick(nouns, topicNouns >> 32) + "?"});
    if (topicNouns % 7 == 0) page.headings.push_back(Heading{2, "What is " + pick(nouns, topicNouns >> 40) + "?"});
    page.headings.push_back(Heading{4, "Related posts"});

    PageExtras extras;
    extras.textBytes = 7000;
    extras.htmlBytes = page.bytes;
    extras.contentEncoding = "br";
    // The change is applied after mixing, so for indexes ending in 3 the two revisions differ in
    // exactly the eight low bits, a small distance for a near-duplicate test. Applied before
    // mixing, it would spread over the whole fingerprint and the texts would look unrelated.
    extras.simhash = mix(static_cast<std::uint64_t>(index) * 31 + static_cast<std::uint64_t>(flavour_)) ^
                     (revision_ && index % 10 == 3 ? 0xFFULL : 0);
    const auto dates = hash(index, 23);
    // Four articles in five have a publication date, up to about 1,500 days before the crawl
    // start. Listing and company pages have none.
    if (index >= firstArticle() && dates % 5 != 0) {
        const double published =
            crawlStartUnix - static_cast<double>(dates % 1500) * day - static_cast<double>(dates % 80000);
        // One article in a hundred is dated three days after the crawl start. A remainder of 1
        // modulo 100 is also 1 modulo 5, so these articles all pass the test above.
        const double when = dates % 100 == 1 ? crawlStartUnix + 3 * day : published;
        extras.published = isoDate(when, static_cast<int>((dates >> 8) % 4));
        if ((dates >> 16) % 5 < 2) extras.modified = isoDate(when + static_cast<double>((dates >> 20) % 200) * day, 0);
    }
    if (index >= firstArticle() && (dates >> 28) % 10 < 7) extras.author = pick(authors, dates >> 32);
    const auto kind = hash(index, 1) % 100;
    // Uses the limits of `articlePath`, so "BlogPosting" belongs to blog addresses, "Product" to
    // shop addresses, and so on.
    const std::string type = index < firstArticle() ? "WebPage"
                             : kind < 40            ? "BlogPosting"
                             : kind < 60            ? "Article"
                             : kind < 75            ? "Review"
                             : kind < 85            ? "NewsArticle"
                             : kind < 95            ? "Product"
                                                    : "HowTo";
    extras.schemaTypes = {type, "BreadcrumbList"};
    if (type == "Product") extras.schemaTypes.push_back("Offer");
    const auto path = url(index).substr(8 + host_.size());
    std::string crumbs = "{\"@type\":\"ListItem\",\"position\":1,\"name\":\"Home\",\"item\":\"" + seed() + "\"}";
    std::size_t start = 1;
    int position = 2;
    // Each folder becomes a crumb, and the last segment is left for the page's own crumb after the
    // loop. "/category/herbs/" gives Home, Category and then "Herbs" at position 3: the second
    // search stops at the closing slash. For the home path "/" the search finds nothing and the
    // loop ends at once. Names go into the JSON unescaped, which works because the word lists hold
    // no quotes or backslashes.
    while (true) {
        const auto end = path.find('/', start);
        if (end == std::string::npos || end == path.size() - 1) break;
        crumbs += ",{\"@type\":\"ListItem\",\"position\":" + std::to_string(position++) + ",\"name\":\"" +
                  capitalised(path.substr(start, end - start)) + "\"}";
        start = end + 1;
    }
    crumbs += ",{\"@type\":\"ListItem\",\"position\":" + std::to_string(position) + ",\"name\":\"" + head + "\"}";
    extras.schemaJSON = {
        "{\"@context\":\"https://schema.org\",\"@type\":\"BreadcrumbList\",\"itemListElement\":[" + crumbs + "]}",
        "{\"@context\":\"https://schema.org\",\"@type\":\"" + type + "\",\"headline\":\"" + head + "\"}"};
    extras.questionHeadings = 1;
    page.extras = extras;
    return page;
}

// An article gets 18 fixed links (11 for the home and categories, 2 company pages, its category, 4
// tags), then 20 to nearby indexes and 22 random ones, 60 in all. A listing page puts its own
// articles first and adds the navigation on top, so a full one reaches 60 + 13 = 73. Repeated
// targets are kept.
std::vector<PageLink> SyntheticContentSite::links(std::int64_t index) const
{
    constexpr int perPage = 60;
    std::vector<std::int64_t> targets;
    // Zero or negative when the site has no room for articles; the listing block is then skipped.
    const auto articles = pages_ - firstArticle();
    if (index >= 1 && index <= categories + tags && articles > 0) {
        // A listing page links to its own articles: category c holds every 24th article, tag t
        // every 120th.
        const auto step = index <= categories ? categories : tags;
        const auto offset = index <= categories ? index - 1 : index - 1 - categories;
        for (std::int64_t member = offset; member < articles && static_cast<int>(targets.size()) < perPage;
             member += step)
            targets.push_back(firstArticle() + member);
    }
    // Navigation on every page: the home, the first ten categories, about and pricing.
    for (std::int64_t nav = 0; nav <= 10; ++nav)
        targets.push_back(nav);
    // About and pricing, the first and third entries of `companyPaths`; the offsets depend on that
    // order.
    targets.push_back(1 + categories + tags);
    targets.push_back(3 + categories + tags);
    if (index >= firstArticle()) {
        const auto article = index - firstArticle();
        targets.push_back(1 + article % categories);
        for (int tag = 0; tag < 4; ++tag)
            targets.push_back(1 + categories + static_cast<std::int64_t>(hash(index, 30 + tag) % tags));
    }
    // Fills up to 38 links. The lower bound of 1 avoids a modulo by zero on a site without
    // articles, where the target is the first article's index and the last loop drops it.
    for (int near = 1; static_cast<int>(targets.size()) < perPage / 2 + 8; ++near)
        targets.push_back(firstArticle() + (index + near) % std::max<std::int64_t>(articles, 1));
    std::uint64_t state = hash(index, 40);
    // Each round mixes the previous state, so the targets are random but the same on each call.
    // `pages_` must be above zero, as it is the divisor.
    while (static_cast<int>(targets.size()) < perPage) {
        state = mix(state);
        targets.push_back(static_cast<std::int64_t>(state % static_cast<std::uint64_t>(pages_)));
    }
    std::vector<PageLink> links;
    for (const auto target : targets) {
        // On a small site the navigation, tag and article targets can lie past the last page. They
        // are dropped here, so such a site has fewer than 60 links a page.
        if (target < pages_) links.push_back(PageLink(url(target), "Read " + std::to_string(target), "link"));
    }
    return links;
}

// One page in ten has no date. The others get a plain date up to 899 days before the crawl start,
// drawn with a salt of its own and so unrelated to the publication date in `page`.
std::string SyntheticContentSite::lastmod(std::int64_t index) const
{
    const auto dates = hash(index, 50);
    if (dates % 10 == 0) return "";
    return isoDate(crawlStartUnix - static_cast<double>(dates % 900) * day, 1);
}

} // namespace talvix::bench
