#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvix {

// The developer variables of the screenshot tour and the map benchmark, read as their rules say.
// Names and values are exact, case-sensitive text; "present" means the variable exists, the empty
// value included; a flag is on only when its value is exactly "1". A plain value: the scripts
// take one at their start; what the screens obey is taken once at launch and handed to them,
// and each screen looks at what it was handed each time it is shown.
class TourEnvironment {
public:
    using Variables = std::map<std::string, std::string, std::less<>>;

    TourEnvironment() = default;
    explicit TourEnvironment(Variables variables) : variables_(std::move(variables)) {}
    // The whole environment of this process, as it is now.
    static TourEnvironment process();

    std::optional<std::string> value(std::string_view name) const;
    bool present(std::string_view name) const { return variables_.find(name) != variables_.end(); }
    bool flag(std::string_view name) const;
    // A decimal whole number with an optional sign, the whole text; none otherwise.
    std::optional<long long> wholeNumber(std::string_view name) const;

    // The tour is on with an address or a copy source, whatever their values.
    bool tourEnabled() const { return present("TALVIX_TOUR_URL") || present("TALVIX_TOUR_COPY"); }
    std::optional<std::string> copyFrom() const { return value("TALVIX_TOUR_COPY"); }

    struct Size {
        double width = 1280;
        double height = 800;
        friend bool operator==(const Size&, const Size&) = default;
    };
    // Width, a lower-case x, height, with nothing else; any other text gives 1280 x 800.
    Size windowSize() const;

    // Live tours are dark unless the theme is exactly "light"; the saved tour is light unless it
    // is exactly "dark". The word is also the first piece of the live tour's file names.
    std::string liveThemeWord() const;
    std::string savedThemeWord() const;

    // The crawl-rate text defaults to "30"; none when it does not read as a decimal number.
    std::optional<double> requestsPerSecond() const;
    std::optional<long long> pageLimit() const { return wholeNumber("TALVIX_TOUR_PAGES"); }
    // The crawled-page count of the live captures; 120 when absent, empty or not a whole number.
    long long liveThreshold() const;
    // How long the walk course gives a crawl to end or an export to be written, in seconds:
    // TALVIX_TOUR_WALK_WAIT as a whole number of 0 or more; 600 otherwise.
    long long walkWait() const;

    // The page-speed tour's stand-in: "host=address", both sides non-empty.
    struct SpeedSite {
        std::string host;
        std::string address;
        friend bool operator==(const SpeedSite&, const SpeedSite&) = default;
    };
    std::optional<SpeedSite> speedSite() const;
    // The page-speed tour's pages, separated by blanks.
    std::vector<std::string> speedPages() const;

    // What the screens obey. The section every inspector opens on: TALVIX_TOUR_SECTION as given.
    std::optional<std::string> inspectorSection() const { return value("TALVIX_TOUR_SECTION"); }
    // The site map opens in its flow mode: TALVIX_TOUR_MAPMODE is exactly "flow".
    bool siteMapFlow() const { return value("TALVIX_TOUR_MAPMODE") == std::optional<std::string>("flow"); }
    std::optional<std::string> sitemapTab() const { return value("TALVIX_TOUR_SITEMAPTAB"); }
    bool pagesDemoFilter() const { return flag("TALVIX_TOUR_FILTER"); }
    // The tip shown first: TALVIX_TOUR_TIP, none when absent or empty.
    std::optional<std::string> firstTip() const;

    // The courses of the tour, in the order they are tested.
    enum class Course { saved, none, demoSite, updates, brandOnly, crawlSwitch, walk, finishing, full };
    // `addressParses` says whether the tour address forms an address (only the demo-site tour asks).
    Course course(bool addressParses) const;

private:
    Variables variables_;
};

std::string_view toString(TourEnvironment::Course course);

} // namespace talvix
