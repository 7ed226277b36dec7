/*
 * Builds repeatable sample data for the strategy tests from a fixed instant and plain index
 * arithmetic, with no clock and no random numbers. `sampleStrategy` makes four fixed pages and
 * then `pages` generated ones, whose kind, subject, dates, author and scores all follow from the
 * index. It derives a previous crawl from the same pages, builds the strategy and adds the links
 * last. `sampleProfile` fills in fixed figures that are not counted from those pages.
 */
#include "StrategySamples.h"

#include <algorithm>
#include <array>
#include <ctime>

namespace talvix::test {

namespace {

constexpr double day = 86400;

// Reads the time as UTC, so the day does not shift with the time zone of the machine. A four-digit
// year gives ten characters and a terminator, which fit the buffer.
std::string isoDay(Date date)
{
    const auto seconds = static_cast<std::time_t>(date.unixSeconds());
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
    return text;
}

// The array sizes match the remainders taken in `sampleStrategy`: 6 for subjects and 3 for
// authors. Change both together.
struct Flavour {
    std::array<const char*, 6> subjects;
    std::array<const char*, 3> authors;
};

// "roses" and "lawn care" stand in both sets, at the same places, and give the two sites subjects
// in common; the other four differ.
const std::array<Flavour, 2> flavours{{
    {{"roses", "tomatoes", "compost", "lawn care", "herbs", "seed starting"}, {"Ada Green", "Tom Birch", "Mia Fern"}},
    {{"roses", "orchids", "succulents", "lawn care", "bonsai", "ferns"}, {"Lee Stone", "Kim Ash", "Noor Reed"}},
}};

} // namespace

Date sampleNow()
{
    return Date::fromUnixSeconds(1718452800);
}

ContentStrategy sampleStrategy(const std::string& site, int flavour, std::int64_t pages)
{
    // Flavours past 1 wrap round: 2 picks the words of 0 again.
    const Flavour& words = flavours[static_cast<std::size_t>(flavour % 2)];
    const std::string root = "https://" + site;
    std::vector<ContentStrategy::Input> inputs;
    // The reference points into `inputs` and lasts only until the next `add`, which may move the
    // vector. The loop below finishes with each page before it adds another.
    const auto add = [&](const std::string& path, const std::string& title, std::int64_t wordCount) -> auto& {
        ContentStrategy::Input input;
        input.url = root + path;
        input.title = title;
        input.words = wordCount;
        input.indexable = true;
        input.headings = {{1, title}};
        inputs.push_back(std::move(input));
        return inputs.back();
    };
    // These take positions 0 to 3. The link loop relies on that: it starts at 4 and uses position
    // 0 as the home page.
    add("/", "Garden supplies and advice", 420);
    add("/about", "About us", 300);
    add("/pricing", "Pricing and delivery", 260);
    add("/contact", "Contact", 90);
    for (std::int64_t index = 0; index < pages; ++index) {
        const std::string subject = words.subjects[static_cast<std::size_t>(index % 6)];
        std::string folder = subject;
        std::replace(folder.begin(), folder.end(), ' ', '-');
        const std::string slug = std::to_string(index);
        ContentStrategy::Input* made = nullptr;
        // Remainders of 6 and 4 agree in parity, so a subject meets only two kinds of page: even
        // places get guides and comparisons, odd ones tips and kits.
        switch (index % 4) {
        case 0:
            made = &add("/guides/" + folder + "/how-to-grow-" + slug, "How to grow " + subject + ": a guide", 900 + 37 * index);
            made->headings.push_back({2, "How often should you water " + subject + "?"});
            break;
        case 1:
            made = &add("/blog/" + folder + "/" + folder + "-tips-" + slug, subject + " tips for spring", 600 + 11 * index);
            break;
        case 2:
            made = &add("/compare/" + folder + "-best-picks-" + slug, "Best " + subject + " tools compared", 1200);
            made->headings.push_back({2, "Which " + subject + " tool is best?"});
            break;
        default:
            made = &add("/shop/" + folder + "/kit-" + slug, subject + " starter kit", 240);
            break;
        }
        // Dates spread over eighteen months, a few pages without any.
        if (index % 7 != 5) made->published = isoDay(sampleNow().addingSeconds(-day * static_cast<double>((index * 23) % 540)));
        // Independent of the publishing date: page 5 has no `published` but was modified five days
        // before the reference instant.
        if (index % 5 == 0) made->modified = isoDay(sampleNow().addingSeconds(-day * static_cast<double>(index % 40)));
        // Remainder 3 is the starter kits, which stay without an author.
        if (index % 4 != 3) made->author = words.authors[static_cast<std::size_t>(index % 3)];
        // Multiplying by an odd constant gives each index its own 64-bit value; page 0 gets 0.
        made->simhash = static_cast<std::uint64_t>(index) * 0x9E3779B97F4A7C15ull;
        // Runs from 0.0 to 9.9 in tenths: page 3 gives 111, remainder 11, score 1.1.
        made->linkScore = static_cast<double>((index * 37) % 100) / 10.0;
    }
    ContentStrategy::Previous previous;
    previous.date = sampleNow().addingSeconds(-60 * day);
    // Counts positions in `inputs`, four ahead of the page number. Positions 1, 7, 13 and so on
    // are missing from the previous crawl; 4, 22 and others get a fingerprint of 1 in place of
    // their own, so they differ from it. Position 13 meets both rules and is left out.
    for (std::size_t index = 0; index < inputs.size(); index += 1)
        if (index % 6 != 1) previous.pages[inputs[index].url] = index % 9 == 4 ? 1 : inputs[index].simhash;
    auto strategy = ContentStrategy::build(inputs, site, sampleNow(), {}, previous);
    std::vector<std::pair<std::string, std::string>> links;
    for (std::size_t index = 4; index < inputs.size(); ++index) {
        links.emplace_back(inputs[0].url, inputs[index].url);
        // Position 4 is guide 0 and links to position 7, kit 3. With 30 pages the last guide, at
        // 32, would need position 35 of 34 pages, so the check drops that link.
        if (index % 4 == 0 && index + 3 < inputs.size()) links.emplace_back(inputs[index].url, inputs[index + 3].url);
    }
    strategy.addLinks(links);
    return strategy;
}

SiteProfile sampleProfile(const std::string& site, int flavour)
{
    SiteProfile profile;
    profile.site = site;
    const std::string root = "https://" + site;
    profile.topLinked = {{root + "/", "Garden supplies and advice", 100, 310},
                         {root + "/guides/roses/how-to-grow-0", "How to grow roses: a guide", 72, 140},
                         {root + "/compare/compost-best-picks-2", "Best compost tools compared", 55, 96},
                         {root + "/shop/roses/kit-3", "roses starter kit", 31, 40}};
    profile.outbound = {{"youtube.com", 42}, {"wikipedia.org", 18}, {flavour ? "rhs.org.uk" : "extension.org", 9}};
    profile.languages = {{"en", 70}, {"de", flavour ? 12 : 2}};
    profile.health = flavour ? 64 : 81;
    profile.htmlPages = 76;
    profile.cleanPages = flavour ? 40 : 58;
    profile.warningPages = flavour ? 26 : 14;
    // Taken as the remainder so that the three groups add up to `htmlPages`: 76 - 58 - 14 = 4 for
    // flavour 0, and 76 - 40 - 26 = 10 otherwise.
    profile.criticalPages = profile.htmlPages - profile.cleanPages - profile.warningPages;
    profile.indexable = flavour ? 66 : 74;
    profile.medianResponse = flavour ? 0.412 : 0.183;
    profile.schema = flavour ? 20 : 51;
    profile.dated = 65;
    profile.authored = 54;
    profile.questions = 36;
    profile.rendered = flavour ? 0 : 12;
    profile.jsDependent = flavour ? 0 : 3;
    return profile;
}

} // namespace talvix::test
