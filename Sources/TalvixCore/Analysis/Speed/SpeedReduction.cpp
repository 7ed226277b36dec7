#include "TalvixCore/Analysis/Speed/SpeedReduction.h"

#include "TalvixCore/Analysis/Speed/SpeedCheckSteps.h"
#include "TalvixCore/Analysis/Speed/SpeedFilm.h"
#include "TalvixCore/Analysis/Speed/SpeedNumbers.h"
#include "TalvixCore/Foundation/Support/Text.h"

#include <algorithm>
#include <numeric>

namespace talvix {

namespace {

// Invalid UTF-8 sequences replaced by U+FFFD, as a browser would read the page.
std::string repairedUTF8(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (const auto& point : text::codePoints(bytes)) {
        if (point.value == 0xFFFD && point.length == 1)
            text += "\xEF\xBF\xBD";
        else
            text.append(bytes.substr(point.offset, point.length));
    }
    return text;
}

} // namespace

std::optional<SpeedReduction> SpeedReduction::of(std::vector<SpeedLoad> loads)
{
    std::stable_sort(loads.begin(), loads.end(),
                     [](const SpeedLoad& a, const SpeedLoad& b) { return a.timings.main < b.timings.main; });
    std::vector<SpeedTimings> timings;
    for (const auto& load : loads)
        timings.push_back(load.timings);
    auto middle = SpeedTimings::middle(timings);
    if (!middle) return std::nullopt;
    return SpeedReduction(std::move(loads), std::move(*middle));
}

std::vector<SpeedFrame> SpeedReduction::filmstrip() const
{
    const double end = std::max({timings_.first, timings_.main, std::min(1.5 * timings_.main, timings_.loaded.value_or(0))});
    // The strip is on the figures' time line: the representative load's pictures move so that its
    // first content stands at the first-content figure as the card shows it (the middle of every
    // load's, to a tenth of a second). The frame at that figure then shows the page, as the first
    // picture with anything on it stands at the load's own first content or before.
    const double shift = representative().timings.first - shownSeconds(timings_.first);
    std::vector<SpeedFrame> pictures = representative().frames;
    for (auto& picture : pictures)
        picture.at = std::max(0.0, picture.at - shift);
    // Moments and figures are decimals that binary fractions only approach.
    constexpr double slack = 1e-9;
    std::vector<SpeedFrame> frames;
    for (const double at : SpeedFilm::moments(end, 8)) {
        SpeedFrame frame{at, {}};
        if (!pictures.empty()) {
            const auto after =
                std::find_if(pictures.begin(), pictures.end(), [at](const SpeedFrame& p) { return p.at > at + slack; });
            frame.jpeg = after == pictures.begin() ? pictures.front().jpeg : std::prev(after)->jpeg;
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}

SpeedAdvice::Input SpeedReduction::adviceInput(const SpeedFiles::Page& first,
                                               const std::optional<SpeedFiles::Page>& second,
                                               std::vector<SpeedFile> files, SpeedDevice device,
                                               const std::optional<LocalStandIn::Site>& site) const
{
    const SpeedLoad& load = representative();
    SpeedAdvice::Input input;
    input.page = SpeedCheckSteps::reachable(first.url, site).string();
    input.device = device;
    input.timings = timings_;
    input.reading = load.reading;
    input.files = std::move(files);
    input.html = repairedUTF8(first.result.data);
    input.redirects = first.redirects;
    input.hostBytes = load.hostBytes;
    input.offset = load.offset;
    input.server = serverTime(first.result.ttfb, second ? second->result.ttfb : std::nullopt);
    return input;
}

SpeedResult SpeedReduction::result(const URL& tested, SpeedDevice device, Date date,
                                   const std::vector<SpeedFile>& files, const SpeedAdvice& advice) const
{
    const SpeedLoad& load = representative();
    std::string mainContent;
    if (const auto& main = load.reading.main) mainContent = main->url.empty() ? main->text : main->url;
    std::int64_t bytes = 0;
    if (load.slowed) {
        for (const auto& [host, count] : load.hostBytes)
            bytes += count;
    } else {
        for (const auto& file : files)
            bytes += file.bytes;
    }
    return SpeedResult(tested.string(), device, date, static_cast<std::int64_t>(loads_.size()), timings_,
                       std::move(mainContent), static_cast<std::int64_t>(load.reading.resources.size()) + 1, bytes,
                       advice, load.slowed, filmstrip());
}

std::optional<double> SpeedReduction::serverTime(std::optional<double> first, std::optional<double> second)
{
    if (first && second) return std::min(*first, *second);
    return first ? first : second;
}

} // namespace talvix
