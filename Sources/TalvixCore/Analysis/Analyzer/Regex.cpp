/*
 * Wraps ICU regular expressions over UTF-8 bytes. Compiling yields a shared, constant pattern, and
 * both kinds of match go through run, which builds a new matcher for each call. ICU failures come
 * back as no value or no match.
 */
#include "TalvixCore/Analysis/Analyzer/Regex.h"

#include <memory>

#include <unicode/regex.h>
#include <unicode/utext.h>

namespace talvix {

namespace {

// ICU counts this limit in steps of its match engine (a few million steps, tens of milliseconds
// here): ample for a linear search through an 8 MB page, far below a runaway backtrack.
constexpr std::int32_t matchTimeLimit = 3000;

struct UTextCloser {
    void operator()(UText* text) const { utext_close(text); }
};

} // namespace

std::optional<Regex> Regex::compile(std::string_view pattern, Options options)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UText, UTextCloser> source(
        utext_openUTF8(nullptr, pattern.data(), static_cast<std::int64_t>(pattern.size()), &status));
    if (U_FAILURE(status)) return std::nullopt;
    std::uint32_t flags = 0;
    if (options.caseInsensitive) flags |= UREGEX_CASE_INSENSITIVE;
    // Metacharacters lose their meaning, so "a.c" finds only those three characters; case folding
    // still applies if set as well.
    if (options.literal) flags |= UREGEX_LITERAL;
    UParseError parseError{};
    std::shared_ptr<const icu::RegexPattern> compiled(
        icu::RegexPattern::compile(source.get(), flags, parseError, status));
    if (U_FAILURE(status) || !compiled) return std::nullopt;
    return Regex(std::move(compiled));
}

bool Regex::search(std::string_view text) const
{
    return run(text, false);
}

bool Regex::matchesWhole(std::string_view text) const
{
    return run(text, true);
}

bool Regex::run(std::string_view text, bool whole) const
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UText, UTextCloser> input(
        utext_openUTF8(nullptr, text.data(), static_cast<std::int64_t>(text.size()), &status));
    if (U_FAILURE(status)) return false;
    std::unique_ptr<icu::RegexMatcher> matcher(pattern_->matcher(status));
    if (U_FAILURE(status) || !matcher) return false;
    // The matcher reads the text through input without copying it, so input is declared first and
    // destroyed last.
    matcher->reset(input.get());
    matcher->setTimeLimit(matchTimeLimit, status);
    if (U_FAILURE(status)) return false;
    // With the pattern b+ and the text "abbc", find succeeds at offset 1 but matches fails, as it
    // must cover everything.
    const bool found = whole ? matcher->matches(status) : matcher->find(0, status);
    // Exceeding the time limit sets a failure status, so an abandoned search counts as no match.
    return U_SUCCESS(status) && found;
}

} // namespace talvix
