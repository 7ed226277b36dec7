// Page analysis speed on a generated corpus of realistic pages (head meta data, 50 to 150 links,
// images, scripts, inline styles and icons, JSON-LD; about a quarter of the bytes is text), one core: pages per second
// and bytes per second for the full analysis (parse, facts, links and issues), beside the bare HTML5 parse for
// comparison, and the time hostile pages take.
#include <benchmark/benchmark.h>

#include <gumbo.h>

#include <random>
#include <string>
#include <vector>

#include "TalvixCore/Analysis/Analyzer/HTMLAnalyzer.h"

namespace {

using talvix::PageRecord;

// Built once, on the first call, and handed out by reference. The words go unescaped into element
// text, attribute values and the JSON-LD, so a new one must hold no quote, angle bracket,
// ampersand or backslash. Adding, removing or reordering words changes the generated pages, since
// sentence() picks them by position.
const std::vector<std::string>& vocabulary()
{
    static const std::vector<std::string> words = {
        "bread",   "flour",  "water",  "salt",   "starter", "oven",   "crust",  "crumb", "dough",   "proof",
        "shape",   "bake",   "loaf",   "rye",    "wheat",   "yeast",  "hours",  "night", "kitchen", "scale",
        "guide",   "recipe", "method", "simple", "better",  "first",  "second", "steam", "heat",    "cool",
        "the",     "a",      "and",    "of",     "to",      "with",   "for",    "your",  "is",      "in",
        "on",      "that",   "it",     "you",    "this",    "from",   "when",   "how",   "why",     "what",
        "minutes", "gentle", "strong", "lively", "tangy",   "golden", "open",   "tight", "wet",     "dry",
    };
    return words;
}

// A small inline icon, as most pages carry dozens of.
constexpr const char* kIcon =
    "<svg class=\"icon\" viewBox=\"0 0 24 24\" width=\"16\" height=\"16\" aria-hidden=\"true\">"
    "<path d=\"M12 2l3 7h7l-5.5 4 2 7-6.5-4.5L5.5 20l2-7L2 9h7z\"/></svg>";

// Every length, count and word comes from one random engine, drawn in sequence, so a page depends
// on the seed and on all the draws before it. An extra draw anywhere changes the rest of that page
// and the pages after it.
class PageGenerator {
public:
    explicit PageGenerator(unsigned seed) : random_(seed) {}

    // The head, navigation and footer are written whatever the target is; only the article's
    // sections are added to reach targetBytes. A small target with many navigation links can
    // therefore give a page with few sections or none.
    std::string page(std::size_t targetBytes, int index)
    {
        std::string html =
            "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + sentence(6, 10) +
            " | Crumb</title>\n<meta name=\"description\" content=\"" + sentence(18, 26) +
            "\">\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
            "<meta name=\"robots\" content=\"index, follow\">\n<link rel=\"canonical\" "
            "href=\"https://crumb.example/p/" +
            std::to_string(index) + "\">\n<meta property=\"og:title\" content=\"" + sentence(4, 6) +
            "\">\n<meta property=\"og:image\" content=\"/img/" + std::to_string(index) +
            ".jpg\">\n"
            "<meta name=\"twitter:card\" content=\"summary\">\n<link rel=\"icon\" href=\"/favicon.ico\">\n";
        // The count is drawn in the loop's initialiser, so once per loop. In the condition it
        // would be drawn again on each turn.
        for (int i = 0, n = between(2, 3); i < n; ++i)
            html += "<link rel=\"stylesheet\" href=\"/assets/style" + std::to_string(i) + ".css\">\n";
        html += "<style>";
        // These classes, c0 to c29, are the ones the sections below take through section % 30.
        for (int i = 0; i < 30; ++i)
            html += ".c" + std::to_string(i) + "{margin:0 auto;padding:" + std::to_string(i) + "px;color:#333}";
        html += "</style>\n";
        for (int i = 0, n = between(3, 6); i < n; ++i)
            html +=
                "<script src=\"/assets/script" + std::to_string(i) + ".js\"" + (i % 2 ? " defer" : "") + "></script>\n";
        html +=
            "<script>window.dataLayer=window.dataLayer||[];function gtag(){dataLayer.push(arguments);}"
            "gtag('js',new Date());gtag('config','G-XXXX',{anonymize_ip:true,page_path:location.pathname});</script>\n"
            "<script type=\"application/ld+json\">{\"@context\":\"https://schema.org\",\"@graph\":[{\"@type\":"
            "\"Article\",\"headline\":\"" +
            sentence(5, 8) +
            "\",\"author\":{\"@type\":\"Person\",\"name\":\"Mira Baker\"},\"datePublished\":\"2024-03-02\"},"
            "{\"@type\":\"BreadcrumbList\",\"itemListElement\":[{\"@type\":\"ListItem\",\"position\":1,\"name\":"
            "\"Guides\",\"item\":\"https://crumb.example/guides/\"}]}]}</script>\n</head>\n<body class=\"page "
            "page-article\">\n"
            "<div class=\"site-wrapper\"><header class=\"site-header\"><div class=\"container\"><nav class=\"nav\" "
            "aria-label=\"Main\"><ul class=\"nav-list\">\n";
        // The links are split in three: 100 give 33 in the navigation, 33 in the footer and 34 for
        // the body, which takes the remainder of the division.
        const int links = between(50, 150);
        const int navigation = links / 3;
        for (int i = 0; i < navigation; ++i) {
            html += "<li class=\"nav-item\"><a class=\"nav-link\" data-track=\"nav-" + std::to_string(i) +
                    "\" href=\"/section/" + std::to_string(i) + "/\">";
            if (i % 4 == 0) html += kIcon;
            html += "<span class=\"nav-label\">" + sentence(1, 3) + "</span></a></li>\n";
        }
        html += "</ul></nav></div></header>\n<main class=\"content\"><div class=\"container\"><article "
                "class=\"post\">\n<h1 "
                "class=\"post-title\">" +
                sentence(4, 8) + "</h1>\n";
        // An upper bound, not a promise: each paragraph uses up one link at most, so a page that
        // reaches its size early carries fewer links than were drawn.
        int bodyLinks = links - 2 * navigation;
        int section = 0;
        // An estimate of what is still to come after the article, as the footer's words are not
        // drawn yet: 33 footer links count as 3,930 bytes.
        const std::size_t footerSize = 110 * static_cast<std::size_t>(navigation) + 300;
        // The size is tested before each section, so the last one may carry the page past the
        // target. Adding the footer to the size, instead of subtracting it from the target, keeps
        // the unsigned arithmetic from wrapping when the footer alone is larger.
        while (html.size() + footerSize < targetBytes) {
            html +=
                "<section class=\"post-section c" + std::to_string(section % 30) + "\"><div class=\"section-inner\">";
            // Sections 0, 3, 6 and so on get a question as their heading, the others a plain
            // phrase.
            html += "<h2 class=\"section-title\">" +
                    (section % 3 == 0 ? "How do you " + sentence(2, 4) + "?" : sentence(3, 6)) + "</h2>\n";
            for (int p = 0, n = between(1, 3); p < n; ++p) {
                html += "<div class=\"text-block\"><p class=\"paragraph\">" + sentence(15, 40);
                if (bodyLinks > 0) {
                    html += " <a class=\"inline-link\" href=\"/guides/" + std::to_string(between(1, 500)) + "\">" +
                            sentence(2, 4) + "</a> " + sentence(5, 15);
                    --bodyLinks;
                }
                html += ".</p></div>\n";
            }
            // Even sections carry a picture. Sections 0, 4, 8 have alternative text and
            // dimensions, sections 2, 6, 10 only lazy loading, so the corpus holds both complete
            // and incomplete images.
            if (section % 2 == 0) {
                html += "<figure class=\"figure\"><picture><source type=\"image/webp\" srcset=\"/img/" +
                        std::to_string(section) + ".webp\"><img class=\"figure-image\" src=\"/img/" +
                        std::to_string(section) + ".jpg\"" +
                        (section % 4 == 0 ? " alt=\"" + sentence(3, 6) + "\" width=\"800\" height=\"600\""
                                          : " loading=\"lazy\"") +
                        "></picture><figcaption class=\"caption\">" + sentence(3, 8) + "</figcaption></figure>\n";
            }
            if (section % 3 == 1) {
                html += "<ul class=\"list\">";
                for (int i = 0, n = between(3, 6); i < n; ++i)
                    html += "<li class=\"list-item\">" + sentence(4, 10) + "</li>";
                html += "</ul>\n";
            }
            html += "<div class=\"share\"><button class=\"share-button\" type=\"button\" aria-label=\"Share\">" +
                    std::string(kIcon) + "</button></div></div></section>\n";
            ++section;
        }
        html += "</article></div></main>\n<footer class=\"site-footer\"><div class=\"container\"><ul "
                "class=\"footer-links\">\n";
        for (int i = 0; i < navigation; ++i)
            html += "<li class=\"footer-item\"><a class=\"footer-link\" href=\"/about/" + std::to_string(i) + "\">" +
                    sentence(1, 3) + "</a></li>\n";
        html += "</ul><p class=\"copyright\">&copy; Crumb</p></div></footer></div>\n<script "
                "src=\"/assets/footer.js\"></script>\n"
                "</body>\n</html>\n";
        return html;
    }

private:
    // Both ends are included, and low must not be above high.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    // Draws the number of words first, then each word on its own, so words may repeat. No capital
    // or full stop is added; callers write their own punctuation.
    std::string sentence(int low, int high)
    {
        const auto& words = vocabulary();
        std::string text;
        for (int i = 0, n = between(low, high); i < n; ++i) {
            if (i > 0) text += ' ';
            text += words[static_cast<std::size_t>(between(0, static_cast<int>(words.size()) - 1))];
        }
        return text;
    }

    std::mt19937 random_;
};

// Makes the 200 pages of a size on first use and keeps them for the whole run. The size is also
// the seed, so benchmarks that ask for the same size measure the same pages. References stay valid
// when further sizes are added, because a map does not move its elements.
const std::vector<std::string>& corpus(std::size_t targetBytes)
{
    static std::map<std::size_t, std::vector<std::string>> corpora;
    // A new size gets an empty vector here, which the next line takes as not generated yet.
    auto& pages = corpora[targetBytes];
    if (pages.empty()) {
        PageGenerator generator(static_cast<unsigned>(targetBytes));
        for (int i = 0; i < 200; ++i)
            pages.push_back(generator.page(targetBytes, i));
    }
    return pages;
}

// Stands for a page just fetched with success. Each iteration takes a new one, so that nothing
// recorded for one page is carried into the next. The address is the same for all pages, while
// their canonical links differ by index.
PageRecord freshRecord()
{
    PageRecord page("https://crumb.example/p/1", 1);
    page.finalURL = page.url;
    page.state = "done";
    page.status = 200;
    page.contentType = "text/html; charset=utf-8";
    return page;
}

// Takes the bytes of all iterations together and must be called after the timed loop. For 200
// iterations and 3,072,000 bytes it shows 15 KB per page.
void report(benchmark::State& state, std::size_t bytes)
{
    state.counters["pages/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["KB/page"] = static_cast<double>(bytes) / 1024.0 / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

// The argument is the page size in units of 1,024 bytes. The corpus is made before the loop, so
// its generation is not timed; making the record is.
void FullAnalysis(benchmark::State& state)
{
    const auto& pages = corpus(static_cast<std::size_t>(state.range(0)) * 1024);
    const std::vector<talvix::CustomRule> rules;
    std::size_t index = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Goes round the corpus, so the result is an average over differing pages. A run of fewer
        // than 200 iterations sees only the first ones.
        const auto& html = pages[index++ % pages.size()];
        auto page = freshRecord();
        page.bytes = static_cast<std::int64_t>(html.size());
        auto links = talvix::HTMLAnalyzer::analyze(html, page, rules);
        // Comes after analyze because it is given only the record: what it can know of the HTML
        // has to be there already.
        auto issues = talvix::HTMLAnalyzer::issues(page);
        benchmark::DoNotOptimize(links);
        benchmark::DoNotOptimize(issues);
        bytes += html.size();
    }
    report(state, bytes);
}

// Runs over the same pages as FullAnalysis at the same argument, so the two times can be set side
// by side.
void ParseOnly(benchmark::State& state)
{
    const auto& pages = corpus(static_cast<std::size_t>(state.range(0)) * 1024);
    std::size_t index = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto& html = pages[index++ % pages.size()];
        // The parse tree points into the HTML it was made from, so the text must outlive the
        // output. Here it belongs to the kept corpus.
        GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
        benchmark::DoNotOptimize(output);
        // Freed inside the loop, so taking down the tree counts as part of the parse time. The
        // options must be those of the parse, as they name the memory functions.
        gumbo_destroy_output(&kGumboDefaultOptions, output);
        bytes += html.size();
    }
    report(state, bytes);
}

// Pages built to hurt: deep nesting, huge attribute lists, the 8 MB limit.
std::string hostilePage(int kind)
{
    std::string html = "<body>";
    // Kinds 0 and 1 leave every element open: 100,000 levels in the first, 300,000 in the second.
    switch (kind) {
    case 0:
        for (int i = 0; i < 100'000; ++i)
            html += "<div>";
        break;
    case 1:
        for (int i = 0; i < 100'000; ++i)
            html += "<ul><li><div>";
        break;
    case 2:
        html += "<div";
        // The names differ, a0 to a99999, because a parser drops repeated attributes and the list
        // would stay short.
        for (int i = 0; i < 100'000; ++i)
            html += " a" + std::to_string(i) + "=1";
        html += ">";
        break;
    case 3:
        // Whole documents are joined until the text reaches 8,388,608 bytes, so the last may go
        // beyond it. The present length picks the next page: the 6 bytes of the opening tag pick
        // page 6.
        while (html.size() < 8 * 1024 * 1024)
            html += corpus(15 * 1024)[html.size() % 200];
        break;
    default:
        // Each b is closed while the div inside it is still open, which makes the parser repair
        // the formatting at every step.
        for (int i = 0; i < 100'000; ++i)
            html += "<b><div></b>";
        break;
    }
    return html;
}

// The page is built once, outside the timing. Only analyze is measured, without issues, and the
// registration fixes two iterations so that a slow page is not repeated many times.
void HostilePage(benchmark::State& state)
{
    const std::string html = hostilePage(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto page = freshRecord();
        auto links = talvix::HTMLAnalyzer::analyze(html, page, {});
        benchmark::DoNotOptimize(links);
        bytes += html.size();
    }
    report(state, bytes);
}

} // namespace

// The sizes are in KB; 15 is the one ParseOnly shares.
BENCHMARK(FullAnalysis)->Arg(10)->Arg(15)->Arg(30)->Arg(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParseOnly)->Arg(15)->Unit(benchmark::kMicrosecond);
// 0: 100,000 nested divs; 1: 100,000 nested lists; 2: 100,000 attributes; 3: 8 MB of pages; 4: misnested formatting.
BENCHMARK(HostilePage)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
