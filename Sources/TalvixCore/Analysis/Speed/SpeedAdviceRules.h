#pragma once

#include <cstdint>
#include <locale>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "TalvixCore/Analysis/Speed/SpeedAdvice.h"

// The machinery the advice rules share: what is prepared once per advice, the text helpers and
// the way a rule adds its finding. Each rule is one function; the reading's rules live in
// SpeedAdviceReading.cpp, those on files, head, redirects and server in SpeedAdviceFiles.cpp.
namespace talvix::speedadvice {

using Items = std::vector<SpeedSuggestion::Item>;

class Rules {
public:
    Rules(const SpeedAdvice::Input& input, SpeedAdvice& advice);

    const SpeedAdvice::Input& input;
    // The page's site key.
    const std::string site;
    // The address of the main-content element; "" without one.
    const std::string mainAddress;
    // The first paint in page milliseconds; 0 without one.
    const double firstPaint;

    // The first re-checked file with exactly this address.
    const SpeedFile* file(const std::string& url) const;
    // The address is the site's, a subdomain of it, or a parent domain of it.
    bool own(std::string_view address) const;
    // The address as shown in an item: its decoded path on the site, host and path elsewhere.
    std::string name(std::string_view address) const;
    // Numbers are written in the plain form of a stored text: digits without grouping, "." before
    // a fraction.
    // A count as a word below 10 (nothing for 0), digits from 10 on, then the noun.
    std::string number(std::int64_t count, std::string_view singular, std::string_view plural) const;
    // A whole number.
    std::string whole(std::int64_t value) const;
    // `value` with `decimals` decimals.
    std::string decimal(double value, int decimals) const;
    // Below a second as rounded milliseconds ("250 ms"), else seconds with one decimal ("1.0 s").
    std::string time(double seconds) const;
    // A byte count in decimal units.
    std::string bytes(std::int64_t count) const;
    // The time a transfer of `bytes` takes on the device; none below 0.05 s.
    std::optional<double> estimate(std::int64_t bytes) const;

    // Appends a suggestion; its items are cut to the first 20.
    void suggest(SpeedSuggestion suggestion);
    void add(std::string_view id, bool important, std::string title, std::string summary, std::string_view why,
             std::string_view how, Items items = {});
    void pass(std::string text);

private:
    SpeedAdvice& advice_;
    std::unordered_map<std::string, const SpeedFile*> files_;
};

// A cache lifetime in whole seconds ("no cache time", "5 min", "3 h", "1 day", "2 days").
std::string kept(std::int64_t seconds);

// Rules on the re-checked files, the head, the redirects and the server.
void largePictures(Rules& rules);
void heavyPictures(Rules& rules);
void compression(Rules& rules);
void blockingFiles(Rules& rules);
void redirects(Rules& rules);
void answer(Rules& rules);
void cache(Rules& rules);
void failed(Rules& rules);
void others(Rules& rules);

// Rules on the in-page reading and the timings.
void mainLazy(Rules& rules);
void mainLate(Rules& rules);
void lazy(Rules& rules);
void busy(Rules& rules);
void jumps(Rules& rules);
void sizes(Rules& rules);
void fonts(Rules& rules);
void elements(Rules& rules);
void viewport(Rules& rules);
void http2(Rules& rules);

} // namespace talvix::speedadvice
