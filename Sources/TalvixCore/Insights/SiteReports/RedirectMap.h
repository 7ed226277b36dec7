#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "TalvixCore/Foundation/Support/EnumText.h"
#include "TalvixCore/Foundation/URL/URL.h"

namespace talvix {

class HTTPClient;
class Pacer;

// The redirect-map checker: each old address of a site move should answer with a permanent
// redirect to one new address. Every old address is requested and its chain followed hop by hop,
// and each pair gets a verdict. Works on pasted data only.
class RedirectMap {
public:
    RedirectMap() = delete;

    // The most requests made for one pair.
    static constexpr int maxHops = 10;

    struct Pair {
        URL from;
        URL to;

        const std::string& id() const { return from.string(); }
        bool operator==(const Pair&) const = default;
    };

    struct Hop {
        std::string url;
        int status = 0;
        bool operator==(const Hop&) const = default;
    };

    enum class Verdict { correct, chain, temporary, targetError, elsewhere, notRedirected, loop, failed };

    struct Result {
        Pair pair;
        std::vector<Hop> hops;
        Verdict verdict = Verdict::failed;
        std::optional<std::string> error;

        const std::string& id() const { return pair.id(); }
        // The address of the last answer, none without answers.
        std::optional<std::string> finalURL() const;
        // Redirects followed: the answers less one.
        std::int64_t redirects() const;
        bool operator==(const Result&) const = default;
    };

    // Why a line is no pair.
    enum class Skip {
        oneAddress,    // fewer than two cells
        oldIsPath,     // the old address is no full address ("/c-api/", "example.com/a"): no scheme
        oldNotAddress, // the old address is no http or https address
        newNotAddress, // the new address reads as no address, even against the old one
    };
    static constexpr std::size_t skipKinds = 4;
    // A skipped line as the pane quotes it: its number in the text (from 1) and its text.
    struct SkippedLine {
        std::int64_t line = 0;
        Skip reason = Skip::oneAddress;
        std::string text;
        bool operator==(const SkippedLine&) const = default;
    };
    // The skipped lines counted by reason, and the first `skippedLinesListed` of them, so that a
    // map of any length names its unusable lines without holding them all.
    static constexpr std::size_t skippedLinesListed = 10;
    struct Skipped {
        std::int64_t total = 0;
        std::array<std::int64_t, skipKinds> byReason{};
        std::vector<SkippedLine> first;
        void add(std::int64_t line, Skip reason, std::string_view text);
        bool operator==(const Skipped&) const = default;
    };

    struct Parsed {
        std::vector<Pair> pairs;
        // Lines that could not be read as a pair (blank lines, comments, a header row and repeats
        // not counted).
        std::int64_t skipped = 0;
        Skipped why;
        // Pairs whose old address an earlier line has already given: merged into that line's.
        std::int64_t merged = 0;
    };

    // Reads the pasted map as CSV: one pair per line, old address then new, separated by a comma,
    // semicolon, tab or space. A cell in double quotes is read as RFC 4180 has it: separators
    // inside it belong to it and a doubled quote stands for one (a quoted cell ends with its
    // line). A first line of column titles (no cell with a "/", ":" or ".") is a header, not a
    // skipped line. A relative new address resolves against the old one; the first line of an old
    // address wins.
    static Parsed parse(std::string_view text);

    // How each distinct line of a map read the last time, so an editor re-reading a long map on
    // every keystroke normalises only the lines that changed. Keeps only the lines of the latest
    // text it was given.
    class LineCache {
    public:
        struct Line {
            std::optional<Pair> pair; // none for a skipped line
            Skip reason = Skip::oneAddress;
            bool local = false;     // the old address is on a local host
            std::uint64_t pass = 0; // the latest reading that met the line
        };
        std::size_t size() const { return lines_.size(); }

    private:
        friend class RedirectMap;
        std::uint64_t pass_ = 0;
        struct Hash {
            using is_transparent = void;
            std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
        };
        std::unordered_map<std::string, Line, Hash, std::equal_to<>> lines_;
    };
    // How many pairs and skipped lines `parse` finds in `text`, remembering each line in `cache`,
    // and whether every old address is on a local host (false without pairs).
    struct Counts {
        std::int64_t pairs = 0;
        std::int64_t skipped = 0;
        Skipped why;
        std::int64_t merged = 0;
        bool allLocal = false;
        bool operator==(const Counts&) const = default;
    };
    static Counts count(std::string_view text, LineCache& cache);

    // Requests a second for a run: the public rate as soon as one old address is on a public
    // host, the local rate when every one is on this computer or its network.
    static constexpr double publicRate = 10;
    static constexpr double localRate = 50;
    static double rateFor(bool allLocal) { return allLocal ? localRate : publicRate; }
    static bool allLocal(const std::vector<Pair>& pairs);

    // Whether two address texts name the same address: scheme, host and path compared as the
    // addresses give them (case-insensitive scheme and host, default ports dropped, path and query
    // exact). Texts that are not addresses are compared as text.
    static bool same(std::string_view a, std::string_view b);

    static Verdict classify(const std::vector<Hop>& hops, const URL& expected, bool looped);

    // Requests the old address and follows its redirects (at most `maxHops` requests), waiting
    // for `pace` before each request when given. Never throws: failures become `failed` with the
    // error, "Stopped" when `stop` was requested.
    static Result check(const Pair& pair, const HTTPClient& client, Pacer* pace, std::stop_token stop = {});

    // Checks every pair, at most max(1, connections) at a time, with one client and one pacer for
    // all of them, and hands each result to `onResult` as it is ready (from several threads at
    // once). Once `stop` is requested no further check starts; checks under way end "Stopped" and
    // still reach `onResult`. Returns when every started check has been handed over.
    static void checkAll(const std::vector<Pair>& pairs, const std::string& userAgent, double requestsPerSecond,
                         int connections, const std::function<void(const Result&)>& onResult,
                         std::stop_token stop = {});

    // The results as CSV in the order of the lines of `text` (results whose old address is not in
    // it first, in arrival order): a header line, then per result eight cells in double quotes
    // with inner quotes doubled, lines ended by a line feed.
    static std::string csv(std::string_view text, const std::vector<Result>& results);
};

template <> struct EnumTexts<RedirectMap::Verdict> {
    using Verdict = RedirectMap::Verdict;
    static constexpr std::array entries{
        std::pair{Verdict::correct, std::string_view("Lands on the new URL")},
        std::pair{Verdict::chain, std::string_view("Lands on the new URL after a chain")},
        std::pair{Verdict::temporary, std::string_view("Lands on the new URL with a temporary redirect")},
        std::pair{Verdict::targetError, std::string_view("New URL returns an error")},
        std::pair{Verdict::elsewhere, std::string_view("Redirects somewhere else")},
        std::pair{Verdict::notRedirected, std::string_view("Doesn\u2019t redirect")},
        std::pair{Verdict::loop, std::string_view("Redirect loop or too many hops")},
        std::pair{Verdict::failed, std::string_view("Couldn\u2019t be fetched")},
    };
};

// Only `correct` is fine; `chain` and `temporary` land but deserve a look; the rest are problems.
constexpr bool isOK(RedirectMap::Verdict verdict)
{
    return verdict == RedirectMap::Verdict::correct;
}
constexpr bool isWarning(RedirectMap::Verdict verdict)
{
    return verdict == RedirectMap::Verdict::chain || verdict == RedirectMap::Verdict::temporary;
}

} // namespace talvix
