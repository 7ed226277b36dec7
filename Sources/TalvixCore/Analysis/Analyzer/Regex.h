#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class RegexPattern;
U_NAMESPACE_END

namespace talvix {

// A compiled ICU regular expression over UTF-8 text. Matching is bounded in time, so a
// catastrophic pattern typed by a user ends as "no match" instead of holding a worker.
// Immutable after compilation and safe to share between threads.
class Regex {
public:
    struct Options {
        bool caseInsensitive = false;
        bool literal = false; // the pattern is plain text
    };

    // Nothing when the pattern does not compile.
    static std::optional<Regex> compile(std::string_view pattern, Options options);
    static std::optional<Regex> compile(std::string_view pattern) { return compile(pattern, Options{}); }

    // Whether the pattern occurs anywhere in `text`; false when the time bound runs out.
    bool search(std::string_view text) const;
    // Whether the pattern matches the whole of `text`.
    bool matchesWhole(std::string_view text) const;

private:
    explicit Regex(std::shared_ptr<const icu::RegexPattern> pattern) : pattern_(std::move(pattern)) {}
    bool run(std::string_view text, bool whole) const;

    std::shared_ptr<const icu::RegexPattern> pattern_;
};

} // namespace talvix
