// The advice rules that judge the in-page reading and the timings.
#include <algorithm>
#include <unordered_set>

#include "TalvixCore/Analysis/Speed/SpeedAdviceRules.h"
#include "TalvixCore/Analysis/Speed/SpeedAdviceTexts.h"
#include "TalvixCore/Analysis/Speed/SpeedNumbers.h"
#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Foundation/URL/URL.h"

namespace talvix::speedadvice {

namespace {
// Judges how the page behaved in the browser: its main picture, lazy loading, long tasks, layout
// shifts, unsized pictures, fonts, element count, viewport and protocol. A rule makes at most one
// call to add or pass, and some stay silent when they do not apply. Ratings for busy time and
// jumps come from the median timings, while the details listed with them come from the
// representative load, so the two need not match exactly. Page times are in milliseconds and must
// be divided by 1000 before the offset in seconds is added.
constexpr double smallPictureArea = 2500;
constexpr std::int64_t smallPictureBytes = 2000;
constexpr std::int64_t waitingPicturesBytes = 20000;
constexpr std::size_t listedShifts = 5;
constexpr std::int64_t comfortableElements = 1500;
constexpr std::size_t ownResourcesWorthHTTP2 = 10;
// Counted in characters; shorter names are not searched for in the HTML.
constexpr std::size_t shortestFileName = 4;

// The main element when it is a picture with an address.
const SpeedReading::Main* mainPicture(const Rules& rules)
{
    // The pointer returned refers into the input's reading and is valid as long as that is. Both
    // rules about the main picture stay silent on null.
    const auto& main = rules.input.reading.main;
    if (!main || main->tag != "IMG" || main->url.empty()) return nullptr;
    return &*main;
}

// Counts code points, not bytes: a name of two Chinese characters takes six bytes in UTF-8 but
// counts as 2.
std::size_t characterCount(std::string_view text)
{
    return text::codePoints(text).size();
}

// The last component of the address's path, decoded, as a file name; "" when it has none.
std::string lastComponent(const std::optional<URL>& url)
{
    if (!url) return {};
    std::string path = url->decodedPath();
    // Trailing slashes are dropped, so /img/hero.jpg/ gives hero.jpg. A lone slash is kept by the
    // size test and then yields an empty name.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The last non-empty piece of the address's percent-encoded path.
std::string lastEncodedPiece(const std::optional<URL>& url)
{
    if (!url) return {};
    const std::string_view path = url->path();
    std::string_view last;
    std::size_t begin = 0;
    // For /a/b%20c the pieces are an empty one, a and b%20c, and the last non-empty one wins.
    // Stepping past the end each time makes the loop stop.
    while (begin <= path.size()) {
        const std::size_t end = std::min(path.find('/', begin), path.size());
        if (end > begin) last = path.substr(begin, end - begin);
        begin = end + 1;
    }
    return std::string(last);
}
} // namespace

// A lazy main picture is always important, because the browser puts off the very picture the
// visitor waits for.
void mainLazy(Rules& rules)
{
    const auto* main = mainPicture(rules);
    if (!main) return;
    if (!main->lazy) {
        rules.pass(std::string(text("main-lazy", "passed")));
        return;
    }
    rules.add("main-lazy", true, std::string(text("main-lazy", "title")), std::string(text("main-lazy", "summary")),
              text("main-lazy", "why"), text("main-lazy", "how"), {{rules.name(main->url), ""}});
}

void mainLate(Rules& rules)
{
    const auto* main = mainPicture(rules);
    if (!main) return;
    const auto& html = rules.input.html;
    const auto url = URL::parse(main->url);
    const std::string fileName = lastComponent(url);
    // A name found anywhere in the HTML means the browser could learn of the picture early, so the
    // rule stays silent. There is no passed check.
    if (characterCount(fileName) < shortestFileName || html.find(fileName) != std::string::npos) return;
    std::string encoded = lastEncodedPiece(url);
    // An empty search text would be found at position 0 and silence the rule, so the decoded name
    // stands in.
    if (encoded.empty()) encoded = fileName;
    // The HTML may spell the name either way: my photo.jpg or my%20photo.jpg.
    if (html.find(encoded) != std::string::npos) return;
    rules.add("main-late", true, std::string(text("main-late", "title")), std::string(text("main-late", "summary")),
              text("main-late", "why"), text("main-late", "how"), {{rules.name(main->url), ""}});
}

void lazy(Rules& rules)
{
    const auto& pictures = rules.input.reading.pictures;
    const double screen = size(rules.input.device).height;
    // Filled completely before the second loop, because a picture also shown on the first screen
    // is needed at once even if an earlier entry places it further down.
    std::unordered_set<std::string> onFirstScreen;
    for (const auto& picture : pictures) {
        if (picture.top <= screen) onFirstScreen.insert(picture.url);
    }
    struct Waiting {
        std::string url;
        std::int64_t weight;
    };
    std::vector<Waiting> waiting;
    std::unordered_set<std::string> taken;
    for (const auto& picture : pictures) {
        // Lazy entries are skipped before their address is recorded, so a later entry for the same
        // address that is not lazy still counts.
        if (!(picture.top > screen) || picture.lazy || picture.url == rules.mainAddress) continue;
        // Leaves out addresses such as data: ones and takes each address once, so its bytes are
        // not added twice.
        if (!picture.url.starts_with("http") || !taken.insert(picture.url).second) continue;
        if (onFirstScreen.contains(picture.url)) continue;
        const auto* file = rules.file(picture.url);
        // A picture without a re-checked file weighs 0 and is dropped by the limit below.
        const std::int64_t weight = file ? file->bytes : 0;
        if (weight > smallPictureBytes) waiting.push_back({picture.url, weight});
    }
    std::stable_sort(waiting.begin(), waiting.end(), [](const auto& a, const auto& b) { return a.weight > b.weight; });
    std::int64_t total = 0;
    Items items;
    for (const auto& picture : waiting) {
        total += picture.weight;
        items.push_back({rules.name(picture.url), rules.bytes(picture.weight)});
    }
    // The sum decides, not a single picture: nine of 2100 bytes make 18900 and pass, ten make
    // 21000 and are reported.
    if (total > waitingPicturesBytes) {
        rules.add("lazy", false, std::string(text("lazy", "title")),
                  rules.bytes(total) + std::string(text("lazy", "summary")), text("lazy", "why"), text("lazy", "how"),
                  std::move(items));
    } else if (!pictures.empty()) {
        rules.pass(std::string(text("lazy", "passed")));
    }
}

void busy(Rules& rules)
{
    const double value = rules.input.timings.busy;
    // A good rating passes; of the others, only poor makes the suggestion important.
    const auto rating = level(SpeedMetric::busy, value, rules.input.device);
    if (rating == SpeedMetricLevel::good) {
        rules.pass(std::string(text("busy", "passed")));
        return;
    }
    rules.add("busy", rating == SpeedMetricLevel::poor, std::string(text("busy", "title")),
              rules.time(value) + std::string(text("busy", "summary")), text("busy", "why"), text("busy", "how"),
              {{std::string(text("busy", "item")), rules.whole(rules.input.reading.longTasks())}});
}

void jumps(Rules& rules)
{
    const double value = rules.input.timings.jumps;
    const auto rating = level(SpeedMetric::jumps, value, rules.input.device);
    if (rating == SpeedMetricLevel::good) {
        rules.pass(std::string(text("jumps", "passed")));
        return;
    }
    std::vector<const SpeedReading::Shift*> shifts;
    for (const auto& shift : rules.input.reading.shifts) {
        // Shifts before the first paint moved nothing the visitor could see, so they are not
        // listed.
        if (shift.from >= rules.firstPaint) shifts.push_back(&shift);
    }
    std::stable_sort(shifts.begin(), shifts.end(), [](const auto* a, const auto* b) { return a->amount > b->amount; });
    // Cut after sorting, so the five largest shifts remain.
    if (shifts.size() > listedShifts) shifts.resize(listedShifts);
    Items items;
    for (const auto* shift : shifts) {
        std::string name = text::lowercased(shift->tag);
        if (!shift->text.empty()) name += ": " + shift->text;
        // A shift at 2500 ms with an offset of 0.2 s is shown as 2.7 s into the load.
        items.push_back(
            {std::move(name), std::string(text("jumps", "moved")) + rules.time(shift->at / 1000 + rules.input.offset)});
    }
    rules.add("jumps", rating == SpeedMetricLevel::poor, std::string(text("jumps", "title")),
              std::string(text("jumps", "summary")) + rules.decimal(value, 2) +
                  std::string(text("jumps", "summary where")) +
                  rules.decimal(limits(SpeedMetric::jumps, rules.input.device).good, 2) +
                  std::string(text("jumps", "summary end")),
              text("jumps", "why"), text("jumps", "how"), std::move(items));
}

void sizes(Rules& rules)
{
    const auto& pictures = rules.input.reading.pictures;
    Items items;
    for (const auto& picture : pictures) {
        // A 50 by 50 picture has an area of exactly 2500 and is left out. A file shown several
        // times without a size is listed once per showing.
        if (!picture.sized && picture.width * picture.height > smallPictureArea) items.push_back({rules.name(picture.url), ""});
    }
    if (!items.empty()) {
        // Taken before the items are moved in the call below.
        const auto count = static_cast<std::int64_t>(items.size());
        rules.add("sizes", false,
                  rules.number(count, text("sizes", "singular"), text("sizes", "plural")) +
                      std::string(text("sizes", "title")),
                  std::string(text("sizes", "summary")), text("sizes", "why"), text("sizes", "how"), std::move(items));
    } else if (!pictures.empty()) {
        rules.pass(std::string(text("sizes", "passed")));
    }
}

void fonts(Rules& rules)
{
    const auto& fonts = rules.input.reading.fonts;
    // No entry in the reading's font list counts as passed, including for a page that uses no web
    // fonts.
    if (fonts.empty()) {
        rules.pass(std::string(text("fonts", "passed")));
        return;
    }
    Items items;
    for (const auto& font : fonts)
        items.push_back({font, ""});
    rules.add("fonts", false, std::string(text("fonts", "title")),
              rules.number(static_cast<std::int64_t>(fonts.size()), text("fonts", "singular"), text("fonts", "plural")),
              text("fonts", "why"), text("fonts", "how"), std::move(items));
}

void elements(Rules& rules)
{
    const std::int64_t count = rules.input.reading.elements;
    // Exactly 1500 elements still pass, and the passed text then states the count.
    if (count > comfortableElements) {
        rules.add("elements", false, std::string(text("elements", "title")), rules.whole(count),
                  text("elements", "why"), text("elements", "how"));
        return;
    }
    rules.pass(std::string(text("elements", "passed")) +
               (count == 1 ? std::string(text("elements", "one"))
                           : rules.whole(count) + std::string(text("elements", "many"))));
}

void viewport(Rules& rules)
{
    // On other devices the rule says nothing, not even a passed check.
    if (rules.input.device != SpeedDevice::mobile) return;
    if (rules.input.reading.viewport) {
        rules.pass(std::string(text("viewport", "passed")));
        return;
    }
    rules.add("viewport", true, std::string(text("viewport", "title")), std::string(text("viewport", "summary")),
              text("viewport", "why"), text("viewport", "how"));
}

void http2(Rules& rules)
{
    const auto& reading = rules.input.reading;
    // Browsers use HTTP/2 only over https, so the advice would not help a plain http page.
    if (reading.via != "http/1.1" || !rules.input.page.starts_with("https")) return;
    const auto own = static_cast<std::size_t>(std::count_if(reading.resources.begin(), reading.resources.end(),
                                                            [&](const auto& resource) { return rules.own(resource.url); }));
    // Ten or fewer files from the site itself gain little from sharing a connection; the eleventh
    // triggers the advice.
    if (own <= ownResourcesWorthHTTP2) return;
    rules.add("http2", false, std::string(text("http2", "title")), std::string(text("http2", "summary")),
              text("http2", "why"), text("http2", "how"));
}

} // namespace talvix::speedadvice
