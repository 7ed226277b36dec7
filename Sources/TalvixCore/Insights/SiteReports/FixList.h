#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvix {

// The text helpers of the Markdown fix list: site sections, the shared-template sentence, boxed
// banners, safe inline code, heading anchors, counted nouns, bars and the section tree. Pure
// functions, safe from any thread; lengths are in user-perceived characters.
class FixList {
public:
    FixList() = delete;

    // Scheme, "://", host and an explicitly written port; the text itself when it is not an
    // address with a scheme and a host.
    static std::string origin(std::string_view address);

    // The first path segment of `address` below `origin`, between slashes ("/blog/"), or none
    // for addresses off the origin and at the top level.
    static std::optional<std::string> section(std::string_view address, std::string_view origin);

    // The sentence that points at a shared template when at least 60% of four or more addresses
    // share one section, or none.
    static std::optional<std::string> cluster(const std::vector<std::string>& addresses, std::string_view origin);

    // `text` as one inline code span that cannot break out of itself: control characters and
    // line breaks become spaces, runs of spaces collapse, and the text is cut after `limit`
    // characters with "…".
    static std::string code(std::string_view text, std::size_t limit);

    // The link anchor of a Markdown heading ("12. Missing H1" gives "12-missing-h1").
    static std::string anchor(std::string_view heading);

    // "1 page", "0 pages", "2 addresses", "1,234 problems": thousands grouped with commas.
    static std::string count(long long number, std::string_view noun);
    // The number alone, grouped the same way ("1,669").
    static std::string number(long long number);

    // The lines in a box inside an HTML comment: hidden when the Markdown is rendered, read by an
    // agent that reads the source. No newline after the closing "-->".
    static std::string banner(const std::vector<std::string>& lines);

    // Filled cells of a bar of `width` for `value` out of `total`: at least 1 for any positive
    // value, not capped at `width`.
    static long long bar(double value, double total, int width);

    // The site's sections as a text tree with page counts, issue bars and issue counts. Keys are
    // section keys or "top level".
    static std::string tree(std::string_view host, const std::map<std::string, long long>& pages,
                            const std::map<std::string, long long>& issues);

    // The tree's key for addresses without a section.
    static constexpr std::string_view topLevel = "top level";
};

} // namespace talvix
