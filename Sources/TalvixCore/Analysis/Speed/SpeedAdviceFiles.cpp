// The advice rules that judge the re-checked files, the HTML head, the redirects, the server and
// the other websites the page loads from; and the scan of the head for render-blocking files.
#include <algorithm>
#include <cmath>

#include "TalvixCore/Analysis/Analyzer/HTMLDocument.h"
#include "TalvixCore/Analysis/Analyzer/Selector.h"
#include "TalvixCore/Analysis/Speed/HeadBoundary.h"
#include "TalvixCore/Analysis/Speed/SpeedAdviceRules.h"
#include "TalvixCore/Analysis/Speed/SpeedAdviceTexts.h"
#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Foundation/URL/URL.h"

namespace talvix {

namespace speedadvice {

namespace {
// Judges file sizes, cache times, status codes, redirects and traffic per host against the fixed
// limits below. A rule reads its data from Rules and calls suggest, add or pass at most once;
// silence means it had nothing to judge or report. Rules that save bytes gather Saving entries,
// sort them and build their result through estimated, while the others use add. The blocking rule
// first lets SpeedAdvice::blocking scan the HTML, then joins those addresses to the browser's
// resource timings by exact text, so browserName must spell them as the browser does.
constexpr std::int64_t worthwhilePictureSaving = 10000;
// For pictures up to 40000 bytes the 10000-byte floor decides, since a quarter of their size is no
// more than that; above it this share is the stricter test.
constexpr double heavyShare = 0.25;
constexpr std::int64_t importantLargeSaving = 100000;
constexpr std::int64_t importantHeavySaving = 300000;
constexpr std::int64_t worthwhileTextSaving = 1000;
constexpr std::int64_t importantTextSaving = 50000;
// In milliseconds, because it is added to page times; the next three limits are in seconds.
constexpr double blockingGrace = 50;
constexpr double blockingAfterAnswer = 0.2;
constexpr double slowServer = 0.6;
constexpr double verySlowServer = 1.5;
constexpr std::int64_t longCache = 604800;
// Crossing either this or the next limit is enough for a suggestion.
constexpr std::int64_t muchFromOthers = 250000;
constexpr std::size_t manyOtherWebsites = 7;

// A file with the bytes it would save. The pointer is borrowed from the input's file list, so an
// entry must not outlive that list.
struct Saving {
    const SpeedFile* file;
    std::int64_t saving;
};

// Largest first. The stable sort leaves equal savings in the order of the files, so the same input
// gives the same item order.
void sortBySaving(std::vector<Saving>& savings)
{
    std::stable_sort(savings.begin(), savings.end(), [](const auto& a, const auto& b) { return a.saving > b.saving; });
}

// Summed in 64 bits; an empty list gives 0.
std::int64_t total(const std::vector<Saving>& savings)
{
    std::int64_t sum = 0;
    for (const auto& entry : savings)
        sum += entry.saving;
    return sum;
}

// Re-encoded pictures that save more than 10 KB, the largest saving first.
std::vector<Saving> pictureCandidates(const Rules& rules)
{
    // Both picture rules start from this list and split it by the shrunk flag, so no picture is
    // reported by both.
    std::vector<Saving> candidates;
    for (const auto& file : rules.input.files) {
        if (!file.smaller) continue;
        // Negative when the re-encoded picture came out larger; the limit below then drops it. A
        // picture of 50000 bytes that re-encodes to 38000 saves 12000 and stays.
        const std::int64_t saving = file.bytes - *file.smaller;
        if (saving > worthwhilePictureSaving) candidates.push_back({&file, saving});
    }
    sortBySaving(candidates);
    return candidates;
}

// The target size is a parameter because picture rules pass the re-encoded size and the
// compression rule the zipped one.
std::string shrinks(const Rules& rules, const SpeedFile& file, std::int64_t to)
{
    return rules.bytes(file.bytes) + std::string(text("", "shrinks to")) + rules.bytes(to);
}

// Builds a suggestion whose summary and estimated seconds both come from the same byte saving, so
// the two cannot disagree.
SpeedSuggestion estimated(const Rules& rules, std::string_view id, bool important, std::string title,
                          std::int64_t saving, std::string_view why, std::string_view how, Items items)
{
    SpeedSuggestion suggestion;
    suggestion.id = std::string(id);
    suggestion.important = important;
    suggestion.title = std::move(title);
    suggestion.summary = std::string(text("", "saves")) + rules.bytes(saving);
    suggestion.seconds = rules.estimate(saving);
    suggestion.why = std::string(why);
    suggestion.how = std::string(how);
    suggestion.items = std::move(items);
    return suggestion;
}

// Also called from SpeedAdvice::blocking outside this namespace, which works because members of an
// unnamed namespace are visible through the enclosing one.
std::string lowered(std::string_view value)
{
    return text::lowercased(value);
}
} // namespace

// Reports pictures whose smaller version was also scaled down. Those re-encoded at their own
// dimensions are left to heavyPictures.
void largePictures(Rules& rules)
{
    std::vector<Saving> large;
    for (const auto& candidate : pictureCandidates(rules)) {
        if (candidate.file->shrunk) large.push_back(candidate);
    }
    const auto& pictures = rules.input.reading.pictures;
    if (large.empty()) {
        // A page without pictures gets no passed check. With pictures this check passes even when
        // heavyPictures goes on to report some.
        if (!pictures.empty()) rules.pass(std::string(text("large-pictures", "passed")));
        return;
    }
    const std::int64_t sum = total(large);
    // The main picture is recognised by its exact address. It changes the title of a single
    // finding and makes the suggestion important whatever the saving.
    const bool includesMain = std::any_of(large.begin(), large.end(),
                                          [&](const auto& entry) { return entry.file->url == rules.mainAddress; });
    std::string title;
    if (large.size() == 1) {
        title = std::string(includesMain ? text("large-pictures", "title main") : text("large-pictures", "title one"));
    } else {
        title = rules.number(static_cast<std::int64_t>(large.size()), text("large-pictures", "singular"),
                             text("large-pictures", "plural")) +
                std::string(text("large-pictures", "title"));
    }
    Items items;
    for (const auto& entry : large) {
        std::string detail;
        // The first picture in the reading with this address supplies the dimensions, even if the
        // page shows the file several times.
        const auto shown = std::find_if(pictures.begin(), pictures.end(),
                                        [&](const auto& picture) { return picture.url == entry.file->url; });
        // A file that the reading does not list as a picture still gets an item, with the byte
        // sizes alone.
        if (shown != pictures.end()) {
            detail = rules.whole(shown->pixels) + std::string(text("large-pictures", "wide")) +
                     rules.whole(static_cast<std::int64_t>(std::round(shown->width))) +
                     std::string(text("large-pictures", "then"));
        }
        detail += shrinks(rules, *entry.file, *entry.file->smaller);
        items.push_back({rules.name(entry.file->url), std::move(detail)});
    }
    // Without the main picture the sum decides: savings of 60000 and 45000 make 105000, which is
    // over 100000 and therefore important.
    rules.suggest(estimated(rules, "large-pictures", includesMain || sum > importantLargeSaving, std::move(title), sum,
                            text("large-pictures", "why"), text("large-pictures", "how"), std::move(items)));
}

void heavyPictures(Rules& rules)
{
    std::vector<Saving> heavy;
    for (const auto& candidate : pictureCandidates(rules)) {
        // A picture of 60000 bytes that could be 48000 saves 12000. That clears the candidate
        // floor but not a quarter of its size, 15000, so it is left out.
        if (!candidate.file->shrunk && static_cast<double>(candidate.saving) >
                                           heavyShare * static_cast<double>(candidate.file->bytes))
            heavy.push_back(candidate);
    }
    // This rule has no passed check; it stays silent when nothing qualifies.
    if (heavy.empty()) return;
    const std::int64_t sum = total(heavy);
    Items items;
    for (const auto& entry : heavy)
        items.push_back({rules.name(entry.file->url), shrinks(rules, *entry.file, *entry.file->smaller)});
    rules.suggest(estimated(rules, "heavy-pictures", sum > importantHeavySaving,
                            rules.number(static_cast<std::int64_t>(heavy.size()), text("heavy-pictures", "singular"),
                                         text("heavy-pictures", "plural")) +
                                std::string(text("heavy-pictures", "title")),
                            sum, text("heavy-pictures", "why"), text("heavy-pictures", "how"), std::move(items)));
}

void compression(Rules& rules)
{
    std::vector<Saving> candidates;
    for (const auto& file : rules.input.files) {
        // Without a zipped size there is nothing to compare, so the file is not a candidate.
        if (!file.zipped) continue;
        const std::int64_t saving = file.bytes - *file.zipped;
        if (saving > worthwhileTextSaving) candidates.push_back({&file, saving});
    }
    if (candidates.empty()) {
        // Passing needs at least one file known to arrive compressed. An unknown state counts as
        // not compressed, and if that holds for all files the rule says nothing.
        if (std::any_of(rules.input.files.begin(), rules.input.files.end(),
                        [](const auto& file) { return file.compressed.value_or(false); }))
            rules.pass(std::string(text("compression", "passed")));
        return;
    }
    sortBySaving(candidates);
    const std::int64_t sum = total(candidates);
    Items items;
    for (const auto& entry : candidates)
        items.push_back({rules.name(entry.file->url), shrinks(rules, *entry.file, *entry.file->zipped)});
    rules.suggest(estimated(rules, "compression", sum > importantTextSaving,
                            rules.number(static_cast<std::int64_t>(candidates.size()), text("compression", "singular"),
                                         text("compression", "plural")) +
                                std::string(text("compression", "title")),
                            sum, text("compression", "why"), text("compression", "how"), std::move(items)));
}

// Finds the head files that finished before or just around the first paint, then checks whether
// the last of them really came noticeably later than the page's answer.
void blockingFiles(Rules& rules)
{
    const auto& input = rules.input;
    struct Held {
        bool script;
        std::string url;
        double end;
    };
    std::vector<Held> held;
    for (auto& entry : SpeedAdvice::blocking(input.html, input.page)) {
        // Compares whole addresses as text, so a different spelling of the same address would find
        // no timing.
        const auto resource = std::find_if(input.reading.resources.begin(), input.reading.resources.end(),
                                           [&](const auto& candidate) { return candidate.url == entry.url; });
        // With no timing there is no evidence that the file delayed the paint, so it is skipped.
        if (resource == input.reading.resources.end()) continue;
        // A file that ends well after the first paint cannot have held it up. With a first paint
        // at 1200 ms, an end at 1240 counts and one at 1260 does not.
        if (resource->end <= rules.firstPaint + blockingGrace)
            held.push_back({entry.script, std::move(entry.url), resource->end});
    }
    const std::string passed(text("blocking", "passed"));
    if (held.empty()) {
        rules.pass(passed);
        return;
    }
    // Dereferencing the result is valid because an empty list has already returned above.
    const double latest =
        std::max_element(held.begin(), held.end(), [](const auto& a, const auto& b) { return a.end < b.end; })->end;
    // Both sides are milliseconds into the load. With an offset of 0.1 s and a latest end of 900
    // ms the left side is 1000; an answer at 0.7 s gives 900 and leads to a suggestion, an answer
    // at 0.9 s gives 1100 and passes.
    if (!(input.offset * 1000 + latest > (input.timings.answer + blockingAfterAnswer) * 1000)) {
        rules.pass(passed);
        return;
    }
    const bool scripts = std::any_of(held.begin(), held.end(), [](const auto& entry) { return entry.script; });
    const bool styles = std::any_of(held.begin(), held.end(), [](const auto& entry) { return !entry.script; });
    // Advice for scripts and for stylesheets is joined when both kinds are held; the trim further
    // down removes space left at either end.
    std::string how;
    if (scripts) how += text("blocking", "how scripts");
    if (styles) how += text("blocking", "how styles");
    const auto count = static_cast<std::int64_t>(held.size());
    // Latest arrival first, so the file that held the paint longest leads the list.
    std::stable_sort(held.begin(), held.end(), [](const auto& a, const auto& b) { return a.end > b.end; });
    Items items;
    for (const auto& entry : held) {
        items.push_back({rules.name(entry.url),
                         std::string(entry.script ? text("blocking", "script") : text("blocking", "stylesheet")) +
                             std::string(text("blocking", "arrives")) + rules.time(input.offset + entry.end / 1000)});
    }
    // Important when the first paint itself misses the good limit for this device, however many
    // files are involved.
    rules.add("blocking", input.timings.first > limits(SpeedMetric::first, input.device).good,
              rules.number(count, text("blocking", "singular"), text("blocking", "plural")) +
                  std::string(text("blocking", "title")),
              std::string(text("blocking", "summary")) + rules.time(input.offset + latest / 1000),
              text("blocking", "why"), text::trimWhitespace(how), std::move(items));
}

void redirects(Rules& rules)
{
    const auto& chain = rules.input.redirects;
    if (chain.empty()) {
        rules.pass(std::string(text("redirects", "passed")));
        return;
    }
    // Three wordings follow from the count: one redirect has its own title, two use the word for
    // twice, and three or more show the number.
    const std::size_t count = chain.size();
    std::string title;
    if (count == 1) title = text("redirects", "title one");
    else {
        title = std::string(text("redirects", "title")) +
                (count == 2 ? std::string(text("redirects", "twice"))
                            : rules.whole(static_cast<std::int64_t>(count)) + std::string(text("redirects", "times"))) +
                std::string(text("redirects", "title end"));
    }
    // The final address leads, followed by the redirecting ones in their order, so the list has
    // one entry more than there were redirects.
    Items items{{rules.input.page, ""}};
    for (const auto& address : chain)
        items.push_back({address, ""});
    // A single redirect is reported but not marked important; two or more are.
    rules.add("redirects", count >= 2, std::move(title), std::string(text("redirects", "summary")),
              text("redirects", "why"), text("redirects", "how"), std::move(items));
}

// Judges the separately measured server time, not the answer time among the load timings.
void answer(Rules& rules)
{
    // An answer time that could not be measured says nothing about the server.
    if (!rules.input.server) return;
    const double server = *rules.input.server;
    // Exactly 0.6 s still passes, 0.9 s is a plain suggestion and 2 s an important one.
    if (server > slowServer) {
        rules.add("answer", server > verySlowServer, std::string(text("answer", "title")),
                  std::string(text("answer", "summary")) + rules.time(server) +
                      std::string(text("answer", "summary end")),
                  text("answer", "why"), text("answer", "how"), {{rules.name(rules.input.page), rules.time(server)}});
        return;
    }
    rules.pass(std::string(text("answer", "passed")) + rules.time(server));
}

// Looks at how long the site's own files may be kept. The page itself is left out, as are files
// with no known keeping time.
void cache(Rules& rules)
{
    std::vector<const SpeedFile*> short_;
    bool anyKnown = false;
    for (const auto& file : rules.input.files) {
        if (file.kind == "page" || !file.keep || !rules.own(file.url)) continue;
        // Set before the status test, so a file that did not answer 200 still counts as evidence
        // that keeping times were seen, though it is never listed.
        anyKnown = true;
        if (*file.keep < longCache && file.status == 200) short_.push_back(&file);
    }
    if (short_.empty()) {
        // With no known keeping time at all the rule stays silent instead of passing.
        if (anyKnown) rules.pass(std::string(text("cache", "passed")));
        return;
    }
    // Sorted by file size, not by keeping time, so the files that cost most to load again come
    // first.
    std::stable_sort(short_.begin(), short_.end(), [](const auto* a, const auto* b) { return a->bytes > b->bytes; });
    std::int64_t sum = 0;
    Items items;
    for (const auto* file : short_) {
        sum += file->bytes;
        items.push_back({rules.name(file->url), kept(*file->keep)});
    }
    rules.add(
        "cache", false, std::string(text("cache", "title")),
        rules.number(static_cast<std::int64_t>(short_.size()), text("cache", "singular"), text("cache", "plural")) +
            ", " + rules.bytes(sum),
        text("cache", "why"), text("cache", "how"), std::move(items));
}

void failed(Rules& rules)
{
    Items items;
    for (const auto& file : rules.input.files) {
        // Status codes from 400 up count as failures. Files of other websites are ignored.
        if (file.status > 399 && rules.own(file.url))
            items.push_back({rules.name(file.url), std::string(text("failed", "status")) + std::to_string(file.status)});
    }
    if (items.empty()) {
        rules.pass(std::string(text("failed", "passed")));
        return;
    }
    // Counted before the call below, because the items are moved in the same argument list and C++
    // does not fix the order in which arguments are evaluated.
    const auto count = static_cast<std::int64_t>(items.size());
    rules.add("failed", false,
              rules.number(count, text("failed", "singular"), text("failed", "plural")) +
                  std::string(text("failed", "title")),
              std::string(text("failed", "summary")), text("failed", "why"), text("failed", "how"), std::move(items));
}

void others(Rules& rules)
{
    // The map is ordered by host, so hosts that carried the same bytes stay in host order.
    std::vector<std::pair<std::string, std::int64_t>> hosts;
    for (const auto& [host, carried] : rules.input.hostBytes) {
        // The ownership test takes an address, so the bare host is given a scheme first.
        if (!rules.own("https://" + host)) hosts.emplace_back(host, carried);
    }
    if (hosts.empty()) {
        rules.pass(std::string(text("others", "passed none")));
        return;
    }
    std::stable_sort(hosts.begin(), hosts.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::int64_t sum = 0;
    for (const auto& entry : hosts)
        sum += entry.second;
    // Both conditions must hold to pass. Six hosts with 250000 bytes together pass; seven hosts
    // fail however little they carry, and so does one host with 250001 bytes.
    if (sum <= muchFromOthers && hosts.size() < manyOtherWebsites) {
        rules.pass(std::string(text("others", "passed little")) + rules.bytes(sum));
        return;
    }
    Items items;
    for (const auto& [host, carried] : hosts)
        items.push_back({host, rules.bytes(carried)});
    rules.add(
        "others", false, std::string(text("others", "title")),
        rules.number(static_cast<std::int64_t>(hosts.size()), text("others", "singular"), text("others", "plural")) +
            ", " + rules.bytes(sum),
        text("others", "why"), text("others", "how"), std::move(items));
}

namespace {

// The address as the browser names it in its resource timings: the scheme and host in lower
// case and a default port dropped (it serialises the parsed address), the rest as written.
std::string browserName(const URL& url)
{
    // Without a host there is nothing to lower or drop, so the address is returned as it stands.
    if (!url.hasHost()) return url.string();
    const std::string scheme = lowered(url.scheme());
    const auto port = url.port();
    // The port must match its own scheme: 443 is dropped for https but kept for http.
    const bool defaultPort = port && ((scheme == "http" && *port == 80) || (scheme == "https" && *port == 443));
    const std::string& text = url.string();
    // Everything from the path on, as written.
    const auto rest = text.substr(static_cast<std::size_t>(url.path().data() - text.data()));
    std::string name = scheme + "://";
    // User and password keep their case. A password that is present but empty still writes its
    // colon.
    if (!url.user().empty() || url.password()) {
        name += url.user();
        if (const auto password = url.password()) name += ":" + std::string(*password);
        name += "@";
    }
    name += lowered(url.host());
    if (port && !defaultPort) name += ":" + std::to_string(*port);
    return name + rest;
}

} // namespace

} // namespace speedadvice

std::vector<SpeedAdvice::Blocking> SpeedAdvice::blocking(std::string_view html, std::string_view page)
{
    std::vector<Blocking> result;
    try {
        // When the page address cannot be parsed there is no base, and each address found must
        // then parse on its own.
        const auto base = URL::parse(page);
        // Only the head matters, and on a large page it is a small part of the text.
        const auto document = HTMLDocument::parse(html.substr(0, headBoundary(html)));
        const auto head = document.head();
        if (!head) return result;
        // Parsed once and shared by later calls.
        static const Selector selector = Selector::parse("script[src],link[rel][href]");
        for (const auto element : document.select(selector)) {
            // The cut text can still hold elements that the parser places outside the head; those
            // are dropped here.
            if (!document.contains(*head, element)) continue;
            const bool script = document.tagName(element) == "script";
            std::string_view address;
            if (script) {
                // Scripts marked async or defer do not stop the parser, so they are not blocking.
                if (document.hasAttribute(element, "async") || document.hasAttribute(element, "defer")) continue;
                const std::string type = speedadvice::lowered(document.attributeOrEmpty(element, "type"));
                // A missing type means JavaScript, and text/javascript matches too. A type such as
                // module or application/json is skipped.
                if (!type.empty() && type.find("javascript") == std::string::npos) continue;
                address = document.attributeOrEmpty(element, "src");
            } else {
                const std::string rel = speedadvice::lowered(document.attributeOrEmpty(element, "rel"));
                bool stylesheet = false;
                bool alternate = false;
                // The attribute is a list of words, so each is compared whole: "alternate
                // stylesheet" sets both flags and is rejected below, and "preload" sets neither.
                for (const auto piece : text::splitWhere(rel, [](char32_t c) { return c == U' '; })) {
                    stylesheet = stylesheet || piece == "stylesheet";
                    alternate = alternate || piece == "alternate";
                }
                if (!stylesheet || alternate || document.hasAttribute(element, "disabled")) continue;
                const std::string media = speedadvice::lowered(document.attributeOrEmpty(element, "media"));
                // A sheet for print alone does not delay drawing on a screen, while "screen and
                // (max-width: 600px)" is kept.
                if (!media.empty() && media != "all" && media.find("screen") == std::string::npos) continue;
                address = document.attributeOrEmpty(element, "href");
            }
            // Resolved as the browser names the file in its resource timings: no normal form.
            const auto resolved = base ? URL::resolve(address, *base) : URL::parse(address);
            // An address that cannot be resolved is left out without affecting the others.
            if (!resolved || resolved->string().empty()) continue;
            result.push_back({speedadvice::browserName(*resolved), script});
        }
    } catch (const std::exception&) {
        // Markup the parser cannot build a tree of holds nothing up.
        result.clear();
    }
    return result;
}

} // namespace talvix
