/*
 * Builds every answer from the requested path, the page count and the origin alone. answer() picks
 * a generator by path; for a page, pageIndex() turns the path back into an index, and pageHTML()
 * seeds a Random with that index to write the text and links. Index 0 is the home page, 1 to 24
 * are the section pages and the rest are articles. Links, sitemaps and the check in pageIndex()
 * all take their addresses from pagePath(), so they agree.
 */
#include "Support/BenchmarkSite.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace talvix::bench {

namespace {

// Pages listed per sitemap file. sitemapIndex(), sitemap() and answer() must split by the same
// number, or the index would name files that do not match.
constexpr std::int64_t sitemapPart = 5000;

// The order is part of the addresses: pagePath() finds a section by position, so moving a name
// changes the address of its pages. Too few names would still compile and leave empty ones at the
// end.
constexpr std::array<std::string_view, BenchmarkSite::sections> sectionNames{
    "guides", "blog",    "products", "support",  "news",     "docs",    "pricing", "careers",
    "events", "recipes", "travel",   "reviews",  "learning", "api",     "stories", "press",
    "garden", "tools",   "kitchen",  "outdoors", "fitness",  "finance", "science", "music"};

// Words must start with a lower-case ASCII letter, because words() capitalises by shifting that
// letter.
constexpr std::array<std::string_view, 96> vocabulary{
    "garden",   "light",   "river",   "engine",    "method",    "season",   "market",   "window",  "signal",
    "harvest",  "pattern", "library", "journey",   "balance",   "quiet",    "modern",   "simple",  "careful",
    "bright",   "local",   "steady",  "honest",    "practical", "clear",    "useful",   "gentle",  "rapid",
    "measure",  "compare", "improve", "discover",  "prepare",   "explain",  "collect",  "repair",  "follow",
    "question", "answer",  "problem", "solution",  "detail",    "example",  "lesson",   "process", "result",
    "history",  "science", "culture", "kitchen",   "travel",    "weather",  "mountain", "coast",   "forest",
    "village",  "station", "bridge",  "harbour",   "meadow",    "orchard",  "workshop", "studio",  "archive",
    "report",   "review",  "guide",   "checklist", "summary",   "overview", "season",   "budget",  "planning",
    "storage",  "network", "surface", "texture",   "colour",    "shape",    "rhythm",   "voice",   "memory",
    "habit",    "routine", "morning", "evening",   "weekend",   "holiday",  "festival", "ticket",  "journal",
    "letter",   "chapter", "record",  "voyage",    "compass",   "lantern"};

// splitmix64: a fast, well-mixed sequence from one seed, so every page is the same in every run.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL) {}
    std::uint64_t next()
    {
        // Unsigned arithmetic wraps on overflow, which the sequence relies on.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Gives 0 to limit - 1. The limit must be positive, since 0 would divide by zero.
    std::int64_t below(std::int64_t limit)
    {
        return static_cast<std::int64_t>(next() % static_cast<std::uint64_t>(limit));
    }
    // Both ends are included: between(3, 8) is 3 + below(6), so 3 to 8.
    std::int64_t between(std::int64_t low, std::int64_t high) { return low + below(high - low + 1); }
    std::string_view word() { return vocabulary[static_cast<std::size_t>(below(vocabulary.size()))]; }

private:
    std::uint64_t state_;
};

// Takes one draw from the caller's sequence per word. Only the first letter of the whole text is
// capitalised, and a count of 0 gives an empty text.
std::string words(Random& random, int count, bool capitalise)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += ' ';
        std::string word(random.word());
        if (capitalise && i == 0) word[0] = static_cast<char>(word[0] - 'a' + 'A');
        text += word;
    }
    return text;
}

// Uses a sequence of its own, so the result depends on the index alone, and pageHTML() can ask for
// addresses without disturbing its own draws. Different indexes may share a slug; pagePath()
// appends the index to tell them apart.
std::string slug(std::int64_t index)
{
    Random random(static_cast<std::uint64_t>(index) ^ 0x5EEDULL);
    return std::string(random.word()) + "-" + std::string(random.word());
}

// The whole text must be a number that fits: an empty text, "12a" or an overflowing value gives
// none. A leading minus is accepted, so callers check the range themselves.
std::optional<std::int64_t> parseNumber(std::string_view text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

// The minimum of 26 is the home page, 24 sections and one article. With no article, the draw of a
// link target in pageHTML() would have an empty range.
BenchmarkSite::BenchmarkSite(std::int64_t pages, std::string origin)
    : pages_(std::max<std::int64_t>(pages, sections + 2)), origin_(std::move(origin))
{
}

std::int64_t BenchmarkSite::addresses() const
{
    return pages_ + images + 2;
}

// Index 2 is the section page "/blog/", while article 25 is under "/blog/" too, since 25 % 24 = 1
// is that name's position in the array. The index at the end is what pageIndex() reads back.
std::string BenchmarkSite::pagePath(std::int64_t index) const
{
    if (index == 0) return "/";
    if (index <= sections) return "/" + std::string(sectionNames[static_cast<std::size_t>(index - 1)]) + "/";
    return "/" + std::string(sectionNames[static_cast<std::size_t>(index % sections)]) + "/" + slug(index) + "-" +
           std::to_string(index);
}

// The inverse of pagePath(): gives none for a path that pagePath() would not produce for an
// existing page.
std::optional<std::int64_t> BenchmarkSite::pageIndex(const std::string& path) const
{
    if (path == "/") return 0;
    for (int section = 0; section < sections; ++section) {
        const std::string root = "/" + std::string(sectionNames[static_cast<std::size_t>(section)]) + "/";
        if (path == root) return section + 1;
        if (path.rfind(root, 0) != 0) continue;
        // The slug holds a hyphen itself, so only the last one marks the start of the index.
        const auto dash = path.rfind('-');
        if (dash == std::string::npos) return std::nullopt;
        const auto index = parseNumber(std::string_view(path).substr(dash + 1));
        // Building the path again and comparing rejects a wrong section, a wrong slug or leading
        // zeros such as "-025", so each page has exactly one address.
        if (!index || *index <= sections || *index >= pages_ || pagePath(*index) != path) return std::nullopt;
        return index;
    }
    return std::nullopt;
}

std::string BenchmarkSite::pageHTML(std::int64_t index) const
{
    // Each draw moves the sequence on, so adding or removing one changes what follows on the page,
    // and with it the site that benchmarks crawl.
    Random random(static_cast<std::uint64_t>(index) + 1);
    const std::string path = pagePath(index);
    const std::string title = index == 0 ? "Home" : words(random, static_cast<int>(random.between(3, 8)), true);
    std::string html;
    html.reserve(24 * 1024);
    html += "<!doctype html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    html += title + " | Fieldnotes</title>\n<meta name=\"description\" content=\"";
    html += words(random, static_cast<int>(random.between(14, 24)), true) + ".\">\n";
    html += "<link rel=\"canonical\" href=\"" + origin_ + path + "\">\n";
    html += "<meta property=\"og:title\" content=\"" + title + "\">\n";
    html += "<meta property=\"og:image\" content=\"" + origin_ + "/img/photo-" + std::to_string(random.below(images)) +
            ".jpg\">\n";
    html += "<link rel=\"stylesheet\" href=\"/static/site.css\">\n<script src=\"/static/app.js\" defer></script>\n";
    // The month is "0" and a digit from 1 to 9, the day "1" and a digit from 0 to 9, so the date
    // is always valid: 3 and 7 give 2024-03-17.
    html += "<script type=\"application/ld+json\">{\"@context\":\"https://schema.org\",\"@type\":\"Article\","
            "\"headline\":\"" +
            title + "\",\"datePublished\":\"2024-0" + std::to_string(random.between(1, 9)) + "-1" +
            std::to_string(random.between(0, 9)) + "\",\"author\":{\"@type\":\"Person\",\"name\":\"" +
            words(random, 2, true) + "\"}}</script>\n</head>\n<body>\n<header><nav>\n";
    // Site navigation: the same on every page, as on real sites.
    html += "<a href=\"/\">Home</a>\n";
    for (int section = 1; section <= sections; ++section) {
        html += "<a href=\"" + pagePath(section) + "\">" + std::string(sectionNames[section - 1]) + "</a>\n";
    }
    html += "</nav></header>\n<main>\n<h1>" + title + "</h1>\n";

    const int bodyLinks = static_cast<int>(random.between(25, 105));
    const int paragraphs = static_cast<int>(random.between(6, 14));
    // Zero-based position in sectionNames: section page 2 and article 25 both give 1. The home
    // page counts as position 0.
    const std::int64_t section = index <= sections ? (index == 0 ? 0 : index - 1) : index % sections;
    int linksLeft = bodyLinks;
    for (int paragraph = 0; paragraph < paragraphs; ++paragraph) {
        if (paragraph % 3 == 0)
            html += "<h2>" + words(random, static_cast<int>(random.between(2, 6)), true) + "</h2>\n";
        html += "<p>";
        const int sentences = static_cast<int>(random.between(3, 7));
        for (int sentence = 0; sentence < sentences; ++sentence) {
            html += words(random, static_cast<int>(random.between(8, 18)), true) + ". ";
        }
        // The last paragraph takes all the links that are left, so the page gets exactly bodyLinks
        // of them in its text.
        const int here =
            paragraph + 1 == paragraphs ? linksLeft : std::min(linksLeft, static_cast<int>(random.between(2, 10)));
        for (int link = 0; link < here; ++link) {
            // Half the links stay in the section, as topical clusters do.
            std::int64_t target = random.between(sections + 1, pages_ - 1);
            if (random.below(2) == 0) {
                // Moves the target to this section within its block of 24: target 100 in section 1
                // becomes 100 - 4 + 1 = 97, and 97 % 24 = 1. Near either end the result can miss
                // the articles, as 30 in section 0 becomes 24; the drawn target is then kept.
                const std::int64_t base = target - target % sections + section;
                target = base > sections && base < pages_ ? base : target;
            }
            html += " <a href=\"" + pagePath(target) + "\">" +
                    words(random, static_cast<int>(random.between(1, 4)), false) + "</a>";
        }
        linksLeft -= here;
        html += "</p>\n";
        if (paragraph % 4 == 1) {
            html += "<img src=\"/img/photo-" + std::to_string(random.below(images)) + ".jpg\" alt=\"" +
                    words(random, 3, false) + "\" width=\"800\" height=\"533\">\n";
        }
    }
    // Neighbours in the section keep every page reachable whatever the random links do.
    html += "<nav class=\"pager\">";
    // Article 50 offers 26, 74 and 51. The check drops numbers that are not articles, and the
    // index + 1 links alone chain the articles from first to last.
    for (const std::int64_t neighbour : {index - sections, index + sections, index + 1}) {
        if (neighbour > sections && neighbour < pages_) html += "<a href=\"" + pagePath(neighbour) + "\">Next</a> ";
    }
    if (index <= sections) {
        for (std::int64_t article = sections + 1 + section;
             article < pages_ && article < sections + 1 + section + 60 * sections; article += sections) {
            html += "<a href=\"" + pagePath(article) + "\">" + slug(article) + "</a> ";
        }
    }
    html += "</nav>\n</main>\n<footer><p>Partner sites: <a href=\"https://partner" + std::to_string(random.below(40)) +
            ".example/\">partner</a> <a href=\"https://social.example/fieldnotes\" rel=\"nofollow\">social</a></p>"
            "<p>&copy; Fieldnotes</p></footer>\n</body>\n</html>\n";
    return html;
}

std::string BenchmarkSite::robots() const
{
    return "User-agent: *\nDisallow: /search\nDisallow: /cart\n\nSitemap: " + origin_ + "/sitemap.xml\n";
}

std::string BenchmarkSite::sitemapIndex() const
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<sitemapindex xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\n";
    // Parts count from 0 here but from 1 in the file names. 5000 pages need one file, 5001 need
    // two.
    for (std::int64_t part = 0; part * sitemapPart < pages_; ++part) {
        xml += "<sitemap><loc>" + origin_ + "/sitemap-" + std::to_string(part + 1) + ".xml</loc></sitemap>\n";
    }
    return xml + "</sitemapindex>\n";
}

std::string BenchmarkSite::sitemap(std::int64_t part) const
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\n";
    // The last part stops at the page count: with 12000 pages, part 2 lists 10000 to 11999.
    for (std::int64_t index = part * sitemapPart; index < std::min(pages_, (part + 1) * sitemapPart); ++index) {
        xml += "<url><loc>" + origin_ + pagePath(index) + "</loc><lastmod>2024-06-01</lastmod></url>\n";
    }
    return xml + "</urlset>\n";
}

std::optional<BenchmarkSite::Answer> BenchmarkSite::answer(const std::string& target) const
{
    // Without a '?', find() gives npos and substr() keeps the whole target.
    const std::string path = target.substr(0, target.find('?'));
    if (path == "/robots.txt") return Answer{200, "text/plain", robots()};
    if (path == "/sitemap.xml") return Answer{200, "application/xml", sitemapIndex()};
    // 13 is the length of "/sitemap-" (9) plus ".xml" (4), so a longer path has at least one
    // character between them. "/sitemap-2.xml" has 14, which leaves the one character "2".
    if (path.rfind("/sitemap-", 0) == 0 && path.size() > 13 && path.ends_with(".xml")) {
        const auto part = parseNumber(std::string_view(path).substr(9, path.size() - 13));
        if (part && *part >= 1 && (*part - 1) * sitemapPart < pages_)
            return Answer{200, "application/xml", sitemap(*part - 1)};
        return std::nullopt;
    }
    if (path == "/static/site.css") return Answer{200, "text/css", std::string(6000, ' ')};
    if (path == "/static/app.js") return Answer{200, "application/javascript", std::string(20000, ' ')};
    if (path.rfind("/img/photo-", 0) == 0) return Answer{200, "image/jpeg", std::string(4096, '\0')};
    if (const auto index = pageIndex(path)) return Answer{200, "text/html; charset=utf-8", pageHTML(*index)};
    return std::nullopt;
}

} // namespace talvix::bench
