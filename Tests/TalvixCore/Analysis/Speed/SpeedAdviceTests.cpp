#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "Support/TempDir.h"
#include "TalvixCore/Analysis/Analyzer/HTMLDocument.h"
#include "TalvixCore/Analysis/Analyzer/Selector.h"
#include "TalvixCore/Analysis/Speed/SpeedAdvice.h"
#include "TalvixCore/Analysis/Speed/SpeedAdviceRules.h"
#include "TalvixCore/Analysis/Speed/SpeedNumbers.h"
#include "TalvixCore/Analysis/Speed/HeadBoundary.h"

namespace talvix {
namespace {

using Input = SpeedAdvice::Input;

SpeedFile file(const std::string& path, const std::string& kind, std::int64_t bytes, int status = 200)
{
    SpeedFile result(path.starts_with("http") ? path : "https://a.test" + path, kind);
    result.bytes = bytes;
    result.status = status;
    result.compressed = false;
    result.keep = 31536000;
    return result;
}

SpeedFile picture(const std::string& path, std::int64_t bytes, std::int64_t smaller, bool shrunk)
{
    auto result = file(path, "img", bytes);
    result.smaller = smaller;
    result.shrunk = shrunk;
    return result;
}

SpeedReading::Picture shown(const std::string& path, double top, double width = 400, double height = 200,
                            bool sized = true)
{
    return {"https://a.test" + path, 2000, 1000, width, height, top, false, sized};
}

SpeedReading::Resource resource(const std::string& url, double end)
{
    return {url, "css", 0, end, 0, 0, 200, "h2"};
}

// A fast desktop test of a page that gives no rule anything to say.
Input quiet()
{
    Input input;
    input.page = "https://a.test/";
    input.device = SpeedDevice::desktop;
    input.timings = SpeedTimings{0.1, 0.5, 0.8, 0.9, 0.05, 0.01, 1.0};
    input.reading.first = 500;
    input.reading.elements = 800;
    input.reading.viewport = true;
    input.reading.via = "h2";
    auto page = file("/", "page", 20000);
    page.compressed = true;
    page.keep = 0;
    input.files = {page};
    input.html = "<html><head><title>A</title></head><body></body></html>";
    input.hostBytes = {{"a.test", 10000}};
    input.offset = 0.1;
    input.server = 0.1;
    return input;
}

void mainPicture(Input& input, const std::string& path, bool lazy = false)
{
    input.reading.main = SpeedReading::Main{900, "IMG", "https://a.test" + path, "", lazy};
}

// One suggestion as a line: "!" for an important one, then title, summary, the estimate and the
// items.
std::string line(const SpeedSuggestion& suggestion)
{
    std::string text = suggestion.important ? "! " : "";
    text += suggestion.title + " | " + suggestion.summary;
    if (suggestion.seconds) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, " | %.3f s", *suggestion.seconds);
        text += seconds;
    }
    for (std::size_t index = 0; index < suggestion.items.size(); ++index) {
        const auto& item = suggestion.items[index];
        text += index == 0 ? " | " : "; ";
        text += item.name;
        if (!item.detail.empty()) text += ": " + item.detail;
    }
    return text;
}

SpeedAdvice advise(const Input& input)
{
    return SpeedAdvice(input);
}

std::string outcome(const SpeedAdvice& advice, const std::string& id)
{
    for (const auto& suggestion : advice.suggestions) {
        if (suggestion.id == id) return line(suggestion);
    }
    return "";
}

struct RuleCase {
    const char* name;
    std::function<void(Input&)> change;
    // A suggestion id, whose suggestion must read `text` ("" for none), or "passed", when `text`
    // must be among the passed checks.
    std::string id;
    std::string text;
};

const std::vector<RuleCase>& ruleCases()
{
    static const std::vector<RuleCase> cases = {
        // Pictures sent larger than shown, and pictures that shrink when saved again.
        {"the main picture is large",
         [](Input& in) {
             in.files.push_back(picture("/hero.jpg", 150000, 30000, true));
             mainPicture(in, "/hero.jpg");
             in.reading.pictures = {shown("/hero.jpg", 50)};
         },
         "large-pictures",
         "! The main picture is larger than it’s shown | Saves about 120 KB | 0.094 s | /hero.jpg: 2000 px wide, "
         "shown at 400 · 150 KB → about 30 KB"},
        {"one other picture saving 60 KB", [](Input& in) { in.files.push_back(picture("/a.jpg", 80000, 20000, true)); },
         "large-pictures", "One picture is larger than it’s shown | Saves about 60 KB | /a.jpg: 80 KB → about 20 KB"},
        {"two pictures saving 60 KB each",
         [](Input& in) {
             in.files.push_back(picture("/a.jpg", 80000, 20000, true));
             in.files.push_back(picture("https://cdn.test/b.jpg", 90000, 30000, true));
         },
         "large-pictures",
         "! Two pictures are larger than they’re shown | Saves about 120 KB | 0.094 s | /a.jpg: 80 KB → about "
         "20 KB; cdn.test/b.jpg: 90 KB → about 30 KB"},
        {"a saving of 102,400 bytes on a phone",
         [](Input& in) {
             in.device = SpeedDevice::mobile;
             in.files.push_back(picture("/a.jpg", 112400, 10000, true));
         },
         "large-pictures",
         "! One picture is larger than it’s shown | Saves about 102 KB | 0.500 s | /a.jpg: 112 KB "
         "→ about 10 KB"},
        {"pictures that fit", [](Input& in) { in.reading.pictures = {shown("/a.jpg", 50)}; }, "passed",
         "Pictures fit the space they’re shown in"},
        {"a heavy picture", [](Input& in) { in.files.push_back(picture("/a.jpg", 150000, 30000, false)); },
         "heavy-pictures",
         "One picture could be compressed more | Saves about 120 KB | 0.094 s | /a.jpg: 150 KB → "
         "about 30 KB"},
        {"a small relative saving is neither large nor heavy",
         [](Input& in) { in.files.push_back(picture("/a.jpg", 100000, 85000, false)); }, "heavy-pictures", ""},
        {"a saving of exactly 10 KB is left out",
         [](Input& in) { in.files.push_back(picture("/a.jpg", 30000, 20000, true)); }, "large-pictures", ""},

        // Compression.
        {"an uncompressed script",
         [](Input& in) {
             auto script = file("/app.js", "script", 20000);
             script.zipped = 5000;
             in.files.push_back(script);
         },
         "compression", "One text file is sent without compression | Saves about 15 KB | /app.js: 20 KB → about 5 KB"},
        {"compressed text", [](Input&) {}, "passed", "Text files are compressed"},

        // Render-blocking files in the head.
        {"a stylesheet that arrived 40 ms after first paint",
         [](Input& in) {
             in.html = R"(<html><head><link rel="stylesheet" href="/a.css"></head></html>)";
             in.reading.resources = {resource("https://a.test/a.css", 540)};
         },
         "blocking",
         "One file keeps the page blank | Nothing can show until 640 ms | /a.css: stylesheet · arrives at "
         "640 ms"},
        {"a stylesheet named with an escape, as the browser names it",
         [](Input& in) {
             in.html = R"(<html><head><link rel="stylesheet" href="/a%7Eb.css"></head></html>)";
             in.reading.resources = {resource("https://a.test/a%7Eb.css", 540)};
         },
         "blocking",
         "One file keeps the page blank | Nothing can show until 640 ms | /a~b.css: stylesheet · "
         "arrives at 640 ms"},
        {"a stylesheet that arrived 60 ms after first paint",
         [](Input& in) {
             in.html = R"(<html><head><link rel="stylesheet" href="/a.css"></head></html>)";
             in.reading.resources = {resource("https://a.test/a.css", 560)};
         },
         "passed", "Nothing in the page’s head holds it up"},
        {"the last blocking file 0.15 s after the answer",
         [](Input& in) {
             in.html = R"(<html><head><script src="/a.js"></script></head></html>)";
             in.reading.resources = {resource("https://a.test/a.js", 150)};
         },
         "blocking", ""},
        {"the last blocking file 0.25 s after the answer, on a slow first paint",
         [](Input& in) {
             in.html = R"(<html><head><script src="/a.js"></script><script src="/b.js"></script></head></html>)";
             in.reading.resources = {resource("https://a.test/a.js", 250), resource("https://a.test/b.js", 200)};
             in.timings.first = 1.0;
         },
         "blocking",
         "! Two files keep the page blank | Nothing can show until 350 ms | /a.js: script · arrives at "
         "350 ms; /b.js: script · arrives at 300 ms"},

        // Redirects.
        {"one redirect", [](Input& in) { in.redirects = {"http://a.test/"}; }, "redirects",
         "The address redirects before the page loads | Each redirect is an extra trip | https://a.test/; "
         "http://a.test/"},
        {"two redirects",
         [](Input& in) {
             in.redirects = {"http://a.test/", "http://www.a.test/"};
         },
         "redirects",
         "! The address redirects twice before the page loads | Each redirect is an extra trip | https://a.test/; "
         "http://a.test/; http://www.a.test/"},
        {"three redirects",
         [](Input& in) {
             in.redirects = {"http://a.test/", "http://b.test/", "http://c.test/"};
         },
         "redirects",
         "! The address redirects 3 times before the page loads | Each redirect is an extra trip | https://a.test/; "
         "http://a.test/; http://b.test/; http://c.test/"},
        {"no redirects", [](Input&) {}, "passed", "No redirects before the page"},

        // The server's answer time.
        {"an answer in 600 ms", [](Input& in) { in.server = 0.6; }, "passed", "The server answers quickly: 600 ms"},
        {"an answer in 610 ms", [](Input& in) { in.server = 0.61; }, "answer",
         "The server is slow to answer | It took 610 ms, not counting the slower connection | /: 610 ms"},
        {"an answer in 1.6 s", [](Input& in) { in.server = 1.6; }, "answer",
         "! The server is slow to answer | It took 1.6 s, not counting the slower connection | /: 1.6 s"},
        {"an unknown answer time", [](Input& in) { in.server = std::nullopt; }, "answer", ""},

        // The main picture.
        {"a lazy main picture",
         [](Input& in) {
             mainPicture(in, "/hero.jpg", true);
             in.html += "hero.jpg";
         },
         "main-lazy", "! The main picture is lazy-loaded | It starts later than it could | /hero.jpg"},
        {"a main picture that isn’t lazy", [](Input& in) { mainPicture(in, "/hero.jpg"); }, "passed",
         "The main picture isn’t lazy-loaded"},
        {"a main picture missing from the HTML", [](Input& in) { mainPicture(in, "/hero.jpg"); }, "main-late",
         "! The main picture is found late | It isn’t in the page’s HTML | /hero.jpg"},
        {"a main picture the HTML names",
         [](Input& in) {
             mainPicture(in, "/img/hero.jpg");
             in.html += R"(<img src="img/hero.jpg">)";
         },
         "main-late", ""},
        {"a four-character name is looked for", [](Input& in) { mainPicture(in, "/abcd"); }, "main-late",
         "! The main picture is found late | It isn’t in the page’s HTML | /abcd"},
        {"a three-character name is not", [](Input& in) { mainPicture(in, "/abc"); }, "main-late", ""},
        {"a name with a space, percent-encoded in the HTML",
         [](Input& in) {
             mainPicture(in, "/my%20hero.jpg");
             in.html += R"(<img src="/my%20hero.jpg">)";
         },
         "main-late", ""},
        {"a lazy headline is no picture",
         [](Input& in) {
             in.reading.main = SpeedReading::Main{900, "H1", "", "Welcome", true};
         },
         "main-lazy", ""},

        // Pictures below the first screen.
        {"a 30 KB picture below a phone’s first screen",
         [](Input& in) {
             in.device = SpeedDevice::mobile;
             in.reading.pictures = {shown("/below.jpg", 900)};
             in.files.push_back(file("/below.jpg", "img", 30000));
         },
         "lazy", "Pictures further down load straight away | 30 KB could wait | /below.jpg: 30 KB"},
        {"the same picture at 800",
         [](Input& in) {
             in.device = SpeedDevice::mobile;
             in.reading.pictures = {shown("/below.jpg", 800)};
             in.files.push_back(file("/below.jpg", "img", 30000));
         },
         "lazy", ""},
        {"the same picture also on the first screen",
         [](Input& in) {
             in.device = SpeedDevice::mobile;
             in.reading.pictures = {shown("/below.jpg", 900), shown("/below.jpg", 100)};
             in.files.push_back(file("/below.jpg", "img", 30000));
         },
         "lazy", ""},
        {"15 KB and 4 KB below",
         [](Input& in) {
             in.reading.pictures = {shown("/a.jpg", 1000), shown("/b.jpg", 1200)};
             in.files.push_back(file("/a.jpg", "img", 15000));
             in.files.push_back(file("/b.jpg", "img", 4000));
         },
         "passed", "Pictures further down don’t compete with the top"},
        {"15 KB and 6 KB below, and one of exactly 2 KB",
         [](Input& in) {
             in.reading.pictures = {shown("/b.jpg", 1200), shown("/a.jpg", 1000), shown("/c.jpg", 1500)};
             in.files.push_back(file("/a.jpg", "img", 15000));
             in.files.push_back(file("/b.jpg", "img", 6000));
             in.files.push_back(file("/c.jpg", "img", 2000));
         },
         "lazy", "Pictures further down load straight away | 21 KB could wait | /a.jpg: 15 KB; /b.jpg: 6 KB"},
        {"an inline picture never counts",
         [](Input& in) {
             in.reading.pictures = {{"data:image/png;base64,AAAA", 10, 10, 400, 200, 2000, false, true}};
             in.files.push_back(file("data:image/png;base64,AAAA", "img", 30000));
         },
         "lazy", ""},

        // Busy time and page jumps.
        {"fair busy time",
         [](Input& in) {
             in.timings.busy = 0.25;
             in.reading.blocks = {{600, 100}, {800, 200}, {1200, 90}};
         },
         "busy", "Scripts keep the page busy | 250 ms on this computer | Times a script held the page: 3"},
        {"poor busy time", [](Input& in) { in.timings.busy = 1.26; }, "busy",
         "! Scripts keep the page busy | 1.3 s on this computer | Times a script held the page: 0"},
        {"good busy time", [](Input&) {}, "passed", "Scripts leave the page free to respond"},
        {"poor page jumps",
         [](Input& in) {
             in.timings.jumps = 0.254;
             in.reading.shifts = {{1000, 600, 0.01, "DIV", "Banner"}, {1100, 400, 0.9, "IMG", ""},
                                  {1200, 600, 0.02, "P", "a"},         {1300, 600, 0.03, "P", "b"},
                                  {1400, 600, 0.04, "P", "c"},         {1500, 600, 0.05, "SECTION", ""},
                                  {1600, 600, 0.06, "P", "d"}};
         },
         "jumps",
         "! The page jumps while it loads | Moves by 0.25, where 0.10 or less is good | p: d: moved at 1.7 s; "
         "section: moved at 1.6 s; p: c: moved at 1.5 s; p: b: moved at 1.4 s; p: a: moved at 1.3 s"},
        {"still page", [](Input&) {}, "passed", "The page stays still while it loads"},

        // Pictures without a set size.
        {"one picture without a size",
         [](Input& in) {
             in.reading.pictures = {shown("/a.jpg", 50, 100, 100, false), shown("/b.jpg", 50, 50, 50, false)};
         },
         "sizes", "One picture has no size set | Can make the page jump | /a.jpg"},
        {"twelve pictures without a size",
         [](Input& in) {
             for (int index = 0; index < 12; ++index)
                 in.reading.pictures.push_back(shown("/a.jpg", 50, 100, 100, false));
         },
         "sizes",
         "12 pictures have no size set | Can make the page jump | /a.jpg; /a.jpg; /a.jpg; /a.jpg; /a.jpg; /a.jpg; "
         "/a.jpg; /a.jpg; /a.jpg; /a.jpg; /a.jpg; /a.jpg"},
        {"sized pictures", [](Input& in) { in.reading.pictures = {shown("/a.jpg", 50)}; }, "passed",
         "Every picture has its size set"},

        // Cache lifetimes.
        {"a day-long script",
         [](Input& in) {
             auto script = file("/app.js", "script", 20000);
             script.keep = 86400;
             auto forever = file("/lib.js", "script", 90000);
             forever.keep = 604800;
             auto other = file("https://cdn.test/x.png", "img", 5000);
             other.keep = 60;
             in.files.insert(in.files.end(), {script, forever, other});
         },
         "cache", "Files aren’t kept for the next visit | One file, 20 KB | /app.js: 1 day"},
        {"files without cache headers, largest first",
         [](Input& in) {
             auto a = file("/a.css", "css", 3000);
             a.keep = 0;
             auto b = file("https://static.a.test/b.js", "script", 9000);
             b.keep = 59;
             in.files.insert(in.files.end(), {a, b});
         },
         "cache",
         "Files aren’t kept for the next visit | Two files, 12 KB | static.a.test/b.js: 1 min; /a.css: no cache time"},
        {"30-day files", [](Input& in) { in.files.push_back(file("/a.css", "css", 3000)); }, "passed",
         "Files are kept for the next visit"},

        // Web fonts.
        {"two blocking fonts",
         [](Input& in) {
             in.reading.fonts = {"Inter", "Lora"};
         },
         "fonts", "Text waits for web fonts | Two fonts | Inter; Lora"},
        {"no blocking fonts", [](Input&) {}, "passed", "No web fonts hold up the text"},

        // Files that failed.
        {"a missing stylesheet",
         [](Input& in) {
             in.files.push_back(file("/missing.css", "css", 0, 404));
             in.files.push_back(file("https://cdn.test/gone.js", "script", 0, 404));
         },
         "failed", "One file failed to load | The page asks for files that aren’t there | /missing.css: HTTP 404"},
        {"another site’s missing file",
         [](Input& in) { in.files.push_back(file("https://cdn.test/gone.js", "script", 0, 404)); }, "passed",
         "No files failed to load"},

        // Other websites.
        {"six other hosts with 100 KB",
         [](Input& in) {
             for (int index = 0; index < 6; ++index)
                 in.hostBytes["h" + std::to_string(index) + ".test"] = index == 0 ? 50000 : 10000;
             in.hostBytes["static.a.test"] = 900000;
         },
         "passed", "Little comes from other websites: 100 KB"},
        {"seven other hosts",
         [](Input& in) {
             for (int index = 7; index > 0; --index)
                 in.hostBytes["h" + std::to_string(index) + ".test"] = index == 5 ? 3000 : 1000;
         },
         "others",
         "A lot comes from other websites | Seven websites, 9 KB | h5.test: 3 KB; h1.test: 1 KB; h2.test: 1 KB; "
         "h3.test: 1 KB; h4.test: 1 KB; h6.test: 1 KB; h7.test: 1 KB"},
        {"one host with 250,001 bytes", [](Input& in) { in.hostBytes["cdn.other.test"] = 250001; }, "others",
         "A lot comes from other websites | One website, 250 KB | cdn.other.test: 250 KB"},
        {"only the site and its subdomains", [](Input& in) { in.hostBytes["static.a.test"] = 900000; }, "passed",
         "Nothing comes from other websites"},
        {"the page's own host and port",
         [](Input& in) {
             in.page = "http://127.0.0.1:8751/";
             in.hostBytes = {{"127.0.0.1:8751", 433000}};
         },
         "passed", "Nothing comes from other websites"},
        {"another port of the page's host",
         [](Input& in) {
             in.page = "http://127.0.0.1:8751/";
             in.hostBytes = {{"127.0.0.1:8751", 433000}, {"127.0.0.1:8752", 300000}};
         },
         "others", "A lot comes from other websites | One website, 300 KB | 127.0.0.1:8752: 300 KB"},

        // The number of elements.
        {"1,500 elements", [](Input& in) { in.reading.elements = 1500; }, "passed",
         "A manageable page: 1500 elements"},
        {"1,501 elements", [](Input& in) { in.reading.elements = 1501; }, "elements",
         "The page has a lot of elements | 1501"},
        {"one element", [](Input& in) { in.reading.elements = 1; }, "passed", "A manageable page: 1 element"},

        // The phone viewport.
        {"a phone page without a viewport",
         [](Input& in) {
             in.device = SpeedDevice::mobile;
             in.reading.viewport = false;
         },
         "viewport", "! The page isn’t set up for phones | No mobile viewport"},
        {"a desktop page without a viewport", [](Input& in) { in.reading.viewport = false; }, "viewport", ""},

        // The connection protocol.
        {"HTTP/1.1 with eleven own files",
         [](Input& in) {
             in.reading.via = "http/1.1";
             for (int index = 0; index < 11; ++index)
                 in.reading.resources.push_back(resource("https://a.test/" + std::to_string(index) + ".css", 100));
         },
         "http2", "The site uses an older connection | HTTP/1.1"},
        {"HTTP/1.1 with ten own files",
         [](Input& in) {
             in.reading.via = "http/1.1";
             for (int index = 0; index < 10; ++index)
                 in.reading.resources.push_back(resource("https://a.test/" + std::to_string(index) + ".css", 100));
             in.reading.resources.push_back(resource("https://cdn.test/x.css", 100));
         },
         "http2", ""},
        {"HTTP/1.1 at a plain http address",
         [](Input& in) {
             in.page = "http://a.test/";
             in.reading.via = "http/1.1";
             for (int index = 0; index < 11; ++index)
                 in.reading.resources.push_back(resource("http://a.test/" + std::to_string(index) + ".css", 100));
         },
         "http2", ""},
    };
    return cases;
}

class AdviceRule : public ::testing::TestWithParam<std::size_t> {
};

TEST_P(AdviceRule, Says)
{
    const auto& c = ruleCases()[GetParam()];
    auto input = quiet();
    c.change(input);
    const auto advice = advise(input);
    if (c.id == "passed") {
        EXPECT_NE(std::find(advice.passed.begin(), advice.passed.end(), c.text), advice.passed.end())
            << c.text << "\npassed: " << ::testing::PrintToString(advice.passed);
    } else {
        EXPECT_EQ(outcome(advice, c.id), c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AdviceRule, ::testing::Range<std::size_t>(0, ruleCases().size()),
                         [](const auto& info) {
                             std::string name;
                             for (const char c : std::string(ruleCases()[info.param].name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(SpeedAdvice, AQuietPhonePagePassesInRuleOrder)
{
    auto input = quiet();
    input.device = SpeedDevice::mobile;
    input.timings = SpeedTimings{0.1, 1.0, 1.5, 2.0, 0.1, 0.01, 2.0};
    const auto advice = advise(input);
    EXPECT_TRUE(advice.suggestions.empty()) << line(advice.suggestions.at(0));
    EXPECT_EQ(advice.passed, (std::vector<std::string>{
                                 "Text files are compressed",
                                 "Nothing in the page’s head holds it up",
                                 "No redirects before the page",
                                 "The server answers quickly: 100 ms",
                                 "Scripts leave the page free to respond",
                                 "The page stays still while it loads",
                                 "No web fonts hold up the text",
                                 "No files failed to load",
                                 "Nothing comes from other websites",
                                 "A manageable page: 800 elements",
                                 "The page is set up for phones",
                             }));
    input.device = SpeedDevice::desktop;
    const auto desktop = advise(input);
    EXPECT_EQ(desktop.passed.size(), advice.passed.size() - 1);
    EXPECT_EQ(desktop.passed.back(), "A manageable page: 800 elements");
}

TEST(SpeedAdvice, ItemsAreCutToTwentyAfterCounting)
{
    auto input = quiet();
    for (int index = 0; index < 25; ++index) {
        auto css = file("/" + std::to_string(index) + ".css", "css", 3000, 404);
        input.files.push_back(css);
    }
    const auto advice = advise(input);
    const auto found = std::find_if(advice.suggestions.begin(), advice.suggestions.end(),
                                    [](const auto& suggestion) { return suggestion.id == "failed"; });
    ASSERT_NE(found, advice.suggestions.end());
    EXPECT_EQ(found->title, "25 files failed to load");
    EXPECT_EQ(found->items.size(), 20u);
    EXPECT_EQ(found->items.back().name, "/19.css");
}

TEST(SpeedAdvice, FinalOrderPutsSavingsThenImportanceFirst)
{
    auto input = quiet();
    input.device = SpeedDevice::mobile;
    input.files.push_back(picture("/large.jpg", 112400, 10000, true)); // 0.5 s, important
    input.files.push_back(picture("/heavy.jpg", 250000, 10000, false)); // 1.17 s
    auto script = file("/app.js", "script", 30000);
    script.zipped = 10000; // 0.098 s
    input.files.push_back(script);
    input.reading.fonts = {"Inter"};  // not important
    input.redirects = {"http://a.test/", "http://b.test/"}; // important, no estimate
    input.reading.viewport = false;   // important, no estimate
    input.server = 0.7;               // not important
    std::vector<std::string> order;
    for (const auto& suggestion : advise(input).suggestions)
        order.push_back(suggestion.id);
    EXPECT_EQ(order, (std::vector<std::string>{"heavy-pictures", "large-pictures", "compression", "redirects",
                                               "viewport", "answer", "fonts"}));
}

TEST(SpeedAdviceText, Durations)
{
    const std::pair<double, const char*> cases[] = {
        {0.25, "250 ms"}, {0.9996, "1000 ms"}, {1.0, "1.0 s"}, {12.34, "12.3 s"}, {0.0004, "0 ms"}, {0.0005, "1 ms"}};
    const auto input = quiet();
    SpeedAdvice advice;
    const speedadvice::Rules plain(input, advice);
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(plain.time(seconds), text) << seconds;
}

TEST(SpeedAdviceText, CacheLifetimes)
{
    const std::pair<std::int64_t, const char*> cases[] = {
        {59, "1 min"},  {60, "1 min"},     {3599, "59 min"},    {3600, "1 h"},        {86399, "23 h"},
        {86400, "1 day"}, {172799, "1 day"}, {172800, "2 days"}, {0, "no cache time"}, {-5, "no cache time"},
        {1, "1 min"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(speedadvice::kept(seconds), text) << seconds;
}

TEST(SpeedAdviceText, CountsWithNouns)
{
    const auto input = quiet();
    SpeedAdvice advice;
    const speedadvice::Rules rules(input, advice);
    EXPECT_EQ(rules.number(1, "picture has", "pictures have"), "One picture has");
    EXPECT_EQ(rules.number(9, "file", "files"), "Nine files");
    EXPECT_EQ(rules.number(12, "picture has", "pictures have"), "12 pictures have");
    EXPECT_EQ(rules.number(1234, "file", "files"), "1234 files");
    EXPECT_EQ(rules.number(0, "file", "files"), " files");
}

// The advice is stored with its result: its numbers read the same whatever locale wrote them.
TEST(SpeedAdviceText, NumbersAreWrittenInThePlainForm)
{
    const auto input = quiet();
    SpeedAdvice advice;
    const speedadvice::Rules plain(input, advice);
    EXPECT_EQ(plain.whole(1'234'567), "1234567");
    EXPECT_EQ(plain.decimal(0.254, 2), "0.25");
    EXPECT_EQ(plain.time(1234.56), "1234.6 s");
    EXPECT_EQ(plain.bytes(1'260'000), "1.3 MB");
}

TEST(SpeedAdviceText, NamesAndOwnAddresses)
{
    auto input = quiet();
    input.page = "https://www.a.test/start";
    SpeedAdvice advice;
    const speedadvice::Rules rules(input, advice);
    EXPECT_EQ(rules.name("https://a.test/img/my%20hero.jpg?x=1#y"), "/img/my hero.jpg");
    EXPECT_EQ(rules.name("https://a.test"), "/");
    EXPECT_EQ(rules.name("https://static.a.test/app.js"), "static.a.test/app.js");
    EXPECT_EQ(rules.name("no address"), "no address");
    EXPECT_EQ(rules.name(std::string(130, 'x')), std::string(120, 'x'));
    EXPECT_TRUE(rules.own("https://static.a.test/x"));
    EXPECT_TRUE(rules.own("https://test/x")); // the site is a subdomain of it
    EXPECT_FALSE(rules.own("https://ba.test/x"));
    EXPECT_FALSE(rules.own("https://cdn.test/x"));

    // On one host, another port is another site, named with its port; the page's own is its own.
    input.page = "http://127.0.0.1:8751/";
    const speedadvice::Rules local(input, advice);
    EXPECT_EQ(local.name("http://127.0.0.1:8751/img/hero.png"), "/img/hero.png");
    EXPECT_EQ(local.name("http://127.0.0.1:8752/big.png"), "127.0.0.1:8752/big.png");
    EXPECT_EQ(local.name("https://cdn.test:443/x.js"), "cdn.test/x.js");
    EXPECT_TRUE(local.own("http://127.0.0.1:8751/img/hero.png"));
    EXPECT_FALSE(local.own("http://127.0.0.1:8752/big.png"));
}

TEST(SpeedAdviceBlocking, FindsWhatHoldsUpTheFirstPaint)
{
    const std::string html = R"html(<!doctype html><html><head>
        <script async src="/async.js"></script>
        <script defer="" src="/defer.js"></script>
        <script type="module" src="/module.js"></script>
        <script type="application/ld+json" src="/data.json"></script>
        <link rel="stylesheet" media="print" href="/print.css">
        <link rel="alternate stylesheet" href="/alt.css">
        <link rel="preload" href="/font.woff2">
        <link rel="stylesheet" href="/disabled.css" disabled>
        <script type="text/JavaScript" src="/classic.js"></script>
        <link rel="Stylesheet" media="screen and (min-width: 600px)" href="wide.css">
        <link rel="stylesheet" media="ALL" href="/all.css">
        <link rel="stylesheet" href="/all.css">
        <script src=""></script>
        </head><body><link rel="stylesheet" href="/body.css"><script src="/body.js"></script></body></html>)html";
    EXPECT_EQ(SpeedAdvice::blocking(html, "https://a.test/dir/page"),
              (std::vector<SpeedAdvice::Blocking>{{"https://a.test/classic.js", true},
                                                  {"https://a.test/dir/wide.css", false},
                                                  {"https://a.test/all.css", false},
                                                  {"https://a.test/all.css", false}}));
    EXPECT_TRUE(SpeedAdvice::blocking("", "https://a.test/").empty());
}

// The addresses are the browser's: resolved against the page, escapes and fragments as written,
// scheme and host as the browser writes them, so that they meet the names of the page's resource
// timings.
TEST(SpeedAdviceBlocking, AddressesAreResolvedAsTheBrowserNamesThem)
{
    const struct {
        const char* href;
        const char* resolved;
    } cases[] = {
        {"/a%7Eb.css", "https://a.test/a%7Eb.css"},
        {"/c%2fd.css", "https://a.test/c%2fd.css"},
        {"../up.css", "https://a.test/up.css"},
        {"e.css#print", "https://a.test/dir/e.css#print"},
        // Scheme and host in lower case, a default port dropped, the path's escapes kept.
        {"https://cdn.test:443/f.css", "https://cdn.test/f.css"},
        {"HTTPS://CDN.Test/G%7e.css", "https://cdn.test/G%7e.css"},
        {"http://cdn.test:80/h.css", "http://cdn.test/h.css"},
        {"http://cdn.test:443/i.css", "http://cdn.test:443/i.css"},
        {"https://cdn.test:8443/j.css?v=A", "https://cdn.test:8443/j.css?v=A"},
    };
    for (const auto& c : cases) {
        const std::string html = std::string("<html><head><link rel=stylesheet href=\"") + c.href + "\"></head>";
        EXPECT_EQ(SpeedAdvice::blocking(html, "https://a.test/dir/page"),
                  (std::vector<SpeedAdvice::Blocking>{{c.resolved, false}}))
            << c.href;
    }
}

TEST(HeadBoundary, NeverBeforeTheHeadsEnd)
{
    const std::string tail = "<p>body</p><script src=/late.js></script>";
    const struct {
        const char* name;
        std::string html;
        // Where the head certainly ended: the last place of this text, or the end when empty.
        std::string boundary;
    } cases[] = {
        {"the end tag", "<!doctype html><html><head><script src=/a.js></script></head><body>" + tail, "</head>"},
        {"a body element", "<html><head><link rel=stylesheet href=/a.css><div>x</div>", "<div>"},
        {"text", "<head><meta charset=utf-8>Hello", "Hello"},
        {"after a byte order mark", "\xEF\xBB\xBF<head><title>x</title></head>", "</head>"},
        {"not in a script", "<head><script>var s = '<body></head>';</script><link rel=stylesheet href=/b.css></head>",
         "</head>"},
        {"not in an attribute", "<head><meta content=\"<body> </head>\" name=x><style>p{}</style><p>", "<p>"},
        {"not in a comment", "<head><!-- <body> </head> --><script src=/c.js></script></head>", "</head>"},
        {"not in a title", "<head><title><body></title></head>", "</head>"},
        {"not in a style", "<head><style>/* </head> <div> */</style></head>", "</head>"},
        {"a noscript is followed to its end", "<head><noscript><img src=x></noscript><script src=/d.js></script><p>",
         "<p>"},
        {"a template is not followed", "<head><template><div></div></template><script src=/e.js></script><p>", ""},
        {"a script that opens a comment", "<head><script><!-- <script></script> --></script><p>", ""},
        {"an unclosed script", "<head><script>var a = 1;", ""},
        {"an unclosed comment", "<head><!-- <p>", ""},
        {"an ignored end tag", "<head></p><link rel=stylesheet href=/f.css></head>", "</head>"},
    };
    for (const auto& c : cases) {
        const auto expected = c.boundary.empty() ? c.html.size() : c.html.rfind(c.boundary);
        EXPECT_EQ(headBoundary(c.html), expected) << c.name;
    }
}

// Every element of the head with its attributes, in document order.
std::vector<std::string> headElements(std::string_view html)
{
    const auto document = HTMLDocument::parse(html);
    std::vector<std::string> elements;
    static const Selector all = Selector::parse("*");
    for (const auto element : document.select(all)) {
        if (!document.contains(*document.head(), element)) continue;
        std::string text(document.tagName(element));
        for (const auto& attribute : document.attributes(element))
            text += " " + std::string(attribute.name) + "=" + std::string(attribute.value);
        elements.push_back(std::move(text));
    }
    return elements;
}

TEST(HeadBoundary, TheTextBeforeItHasTheWholeHead)
{
    const std::vector<std::string> documents = {
        test::readFile(std::string(TALVIX_TEST_DATA_DIR) + "/Analyzer/article.html"),
        "<!doctype html><html lang=en><head><meta charset=utf-8><title>A &amp; B</title><base href=/x/>"
        "<link rel=icon href=/i.png><script>if (a < b) { document.write('<div>'); }</script><style>a{}</style>"
        "<meta name=viewport content=\"width=device-width\"></head><body class=x><h1>Hi</h1></body></html>",
        "<html><head><noscript><style>p{}</style></noscript><link rel=stylesheet href=a.css><img src=x.png>"
        "<script src=late.js></script>",
        "<head><title>x</title>  \n <meta name=a content=b><svg><title>in svg</title></svg><link href=z>",
        "<!-- a comment first --><?xml version=1.0?><html><head></p></br><script src=a.js></script>",
    };
    for (const auto& html : documents) {
        const auto boundary = headBoundary(html);
        EXPECT_LT(boundary, html.size()) << html.substr(0, 80);
        EXPECT_EQ(headElements(html.substr(0, boundary)), headElements(html)) << html.substr(0, 80);
    }
}

TEST(SpeedAdviceBlocking, TheHeadAloneGivesTheSameFiles)
{
    const std::string head = R"(<!doctype html><html><head><script>var s = "<body>";</script>
        <link rel="stylesheet" href="/a.css"><noscript><link rel="stylesheet" href="/n.css"></noscript>
        <script src="/b.js"></script>)";
    std::string html = head + "</head><body>";
    for (int index = 0; index < 2000; ++index)
        html += "<div><p>Paragraph " + std::to_string(index) + "</p><script src=\"/in-body.js\"></script></div>";
    html += "</body></html>";
    const auto found = SpeedAdvice::blocking(html, "https://a.test/");
    // The parser reads a noscript in the head as markup, so its stylesheet counts too.
    EXPECT_EQ(found, (std::vector<SpeedAdvice::Blocking>{{"https://a.test/a.css", false},
                                                         {"https://a.test/n.css", false},
                                                         {"https://a.test/b.js", true}}));
    EXPECT_EQ(SpeedAdvice::blocking(head + "<template><p></template><link rel=stylesheet href=/c.css></head>",
                                    "https://a.test/")
                  .size(),
              4u);
}

} // namespace
} // namespace talvix
