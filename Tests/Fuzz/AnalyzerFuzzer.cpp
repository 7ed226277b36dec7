// libFuzzer target: the page analyser on arbitrary bytes. The first line, when short, also serves
// as the pattern of the custom rules, so selectors and regular expressions get fuzzed in context.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "TalvixCore/Analysis/Analyzer/HTMLAnalyzer.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string pattern(newline != std::string_view::npos && newline <= 64 ? input.substr(0, newline) : "a");
    const std::vector<talvix::CustomRule> rules = {
        {"extract", talvix::CustomRule::Kind::extract, pattern},
        {"attribute", talvix::CustomRule::Kind::extract, pattern, "href"},
        {"regex", talvix::CustomRule::Kind::contains, pattern, "", true},
        {"text", talvix::CustomRule::Kind::lacks, pattern},
    };
    talvix::PageRecord page("https://fuzz.example/a/b", 0);
    page.finalURL = page.url;
    page.state = "done";
    page.status = 200;
    page.contentType = "text/html";
    try {
        talvix::HTMLAnalyzer::analyze(input, page, rules);
        talvix::HTMLAnalyzer::analyze(input, page, rules); // as after rendering
    } catch (const talvix::TalvixError&) {
        return 0;
    }
    talvix::HTMLAnalyzer::issues(page);
    return 0;
}
