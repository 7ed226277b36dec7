/*
 * Checks a robots.txt body in two parts: tests on the whole text (size, HTML, byte-order mark, a
 * missing Sitemap) and one pass over its lines. LineReview carries the state of the current agent
 * group from line to line, so its read must see the lines in file order. check then joins both
 * sets of findings and puts a whole-site block, known only after the pass, in front. Number 0
 * marks a finding about the file as a whole, while line numbers start at 1.
 */
#include "TalvixCore/Web/Robots/RobotsLint.h"

#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Web/Robots/RobotsLines.h"

#include <algorithm>

namespace talvix::RobotsLint {

namespace {

constexpr std::int64_t largestReadSize = 512'000;
constexpr std::size_t quotedCharacters = 60;

std::string inMarks(std::string_view text)
{
    return "\u201C" + std::string(text) + "\u201D";
}

// Counts code points, not bytes, so that the cut doesn't fall inside a multi-byte character.
std::string_view firstCharacters(std::string_view text, std::size_t count)
{
    const auto points = text::codePoints(text);
    if (points.size() <= count) return text;
    return text.substr(0, points[count].offset);
}

// Seconds as crawlers read them: digits with at most one decimal point ("10", "0.5").
bool isDelay(std::string_view value)
{
    bool digit = false;
    bool point = false;
    for (const char c : value) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    // A lone "." and an empty value hold no digit and fail; "5." and ".5" pass.
    return digit;
}

// The pass over the lines, with the state a reviewer keeps in mind while reading.
class LineReview {
public:
    void read(std::size_t number, std::string_view line);
    // Moves the findings out, so call it only after the last read.
    std::vector<Finding> takeFindings() { return std::move(findings_); }
    bool wholeSiteBlocked() const { return wholeSiteBlocked_; }

private:
    void add(std::size_t number, const char* severity, std::string message)
    {
        findings_.push_back({static_cast<int>(number), severity, std::move(message)});
    }

    std::vector<std::string> agents_;
    // Set once the current group has an Allow, Disallow or Crawl-delay; the next User-agent then
    // starts a new group instead of joining this one.
    bool ruleSinceAgent_ = false;
    bool anyAgent_ = false;
    bool wholeSiteBlocked_ = false;
    std::vector<Finding> findings_;
};

void LineReview::read(std::size_t number, std::string_view raw)
{
    const std::string_view line = robots::withoutComment(raw);
    // Blank lines and whole-line comments end here without touching the group state, so they don't
    // split a group.
    if (line.empty()) return;
    const auto directive = robots::directive(line);
    if (!directive) {
        add(number, "warning", inMarks(firstCharacters(line, quotedCharacters)) + " has no colon, so it's ignored.");
        return;
    }
    const std::string& key = directive->key;
    const std::string_view value = directive->value;
    if (key == "user-agent") {
        // After "User-agent: a", "User-agent: b" and "Disallow: /x", a line "User-agent: c" leaves
        // only c in agents_; without the rule between them, all three would share the group.
        if (ruleSinceAgent_) agents_.clear();
        agents_.push_back(text::lowercased(value));
        anyAgent_ = true;
        ruleSinceAgent_ = false;
        if (value.empty()) add(number, "warning", "Empty user-agent.");
    } else if (key == "allow" || key == "disallow") {
        if (!anyAgent_) {
            add(number, "warning",
                inMarks(key == "allow" ? "Allow" : "Disallow") + " before any User-agent line is ignored.");
        }
        if (!value.empty() && !value.starts_with('/') && !value.starts_with('*')) {
            add(number, "warning", "Path " + inMarks(value) + " should start with / or *.");
        }
        // agents_ holds the names of the current group only, so "Disallow: /" in a group without
        // "*" doesn't set the flag.
        if (key == "disallow" && value == "/" && std::find(agents_.begin(), agents_.end(), "*") != agents_.end()) {
            wholeSiteBlocked_ = true;
        }
        ruleSinceAgent_ = true;
    } else if (key == "sitemap") {
        if (!value.starts_with("http://") && !value.starts_with("https://")) {
            add(number, "warning", "Sitemap " + inMarks(value) + " must be a full URL including https://.");
        }
    } else if (key == "crawl-delay") {
        if (!isDelay(value))
            add(number, "warning", "Crawl-delay " + inMarks(value) + " is not a number of seconds, so it's ignored.");
        else
            add(number, "info", "Crawl-delay is ignored by Google (Bing and others honour it).");
        ruleSinceAgent_ = true;
    } else if (key == "noindex" || key == "nofollow") {
        // Tested ahead of isKnown, which doesn't list these two names, so that they get this
        // advice and not the general remark about unknown directives.
        add(number, "warning",
            inMarks(key) + " isn't supported in robots.txt; use a meta robots tag or X-Robots-Tag header.");
    } else if (!isKnown(key)) {
        add(number, "info", "Unknown directive " + inMarks(key) + " is ignored.");
    }
}

} // namespace

std::vector<Finding> check(std::string_view text, std::string_view contentType, std::optional<std::int64_t> bytes)
{
    std::vector<Finding> findings;
    const std::int64_t size = bytes.value_or(static_cast<std::int64_t>(text.size()));
    // The limit is 500 times 1024, so a file of exactly 512,000 bytes passes. The message rounds
    // down: 600,000 bytes are reported as 585 KB.
    if (size > largestReadSize) {
        findings.push_back(
            {0, "warning",
             "robots.txt is " + std::to_string(size / 1024) + " KB; Google reads only the first 500 KiB."});
    }
    // Either sign is enough, so an HTML page sent with a plain-text type is still caught by its
    // body.
    if (contentType.find("html") != std::string_view::npos ||
        text::lowercased(text).find("<html") != std::string::npos) {
        findings.push_back({0, "critical", "robots.txt is served as an HTML page, so crawlers can't read its rules."});
    }
    if (robots::startsWithByteOrderMark(text)) {
        findings.push_back({1, "info", "File starts with a byte-order mark; most crawlers cope, some don't."});
    }

    // The mark has its own finding; read past it, as the policy does, so the first line's key is
    // not reported as unknown.
    LineReview review;
    std::size_t number = 1;
    for (const std::string_view line : robots::lines(robots::withoutByteOrderMark(text)))
        review.read(number++, line);
    std::vector<Finding> lineFindings = review.takeFindings();
    findings.insert(findings.end(), lineFindings.begin(), lineFindings.end());

    if (review.wholeSiteBlocked()) {
        findings.insert(findings.begin(), {0, "critical",
                                           "\u201CDisallow: /\u201D for all user-agents blocks the whole site from "
                                           "search engines."});
    }
    if (text::lowercased(text).find("sitemap:") == std::string::npos) {
        findings.push_back({0, "info", "No Sitemap line; listing your sitemap here helps crawlers find it."});
    }
    return findings;
}

// The comparison is exact, so a key with capitals is not found; keys from robots::directive are
// lower case already.
bool isKnown(std::string_view key)
{
    return std::find(known.begin(), known.end(), key) != known.end();
}

} // namespace talvix::RobotsLint
