#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TalvixCore/Insights/SiteReports/IndexablePage.h"

namespace talvix {

// The llms.txt generator: a Markdown file with the site's name, a quoted summary, free notes and
// link lists per site section, meant to be served at the site root. Pure functions, any thread.
class LLMSTxt {
public:
    LLMSTxt() = delete;

    struct Options {
        std::string name;
        std::string summary;
        std::string notes;
        int perSection = 20;  // most links per section, "Pages" included
        int maxSections = 10; // named sections before "Optional"
        bool descriptions = true;

        Options(std::string name, std::string summary) : name(std::move(name)), summary(std::move(summary)) {}
        bool operator==(const Options&) const = default;
    };

    struct TitleParts {
        std::string head;
        std::optional<std::string> tail;
        bool operator==(const TitleParts&) const = default;
    };

    // The pages of a list grouped by site section, with the site name their titles share: the
    // part of `generate` that depends only on the pages, so an editor can group a long list once
    // and regenerate on every keystroke. Holds positions in the list it was made from.
    struct Sections {
        std::optional<std::string> siteName;
        std::vector<std::size_t> root;                 // pages at the top level
        std::vector<std::string> keys;                 // named sections, largest first
        std::vector<std::vector<std::size_t>> members; // the pages of each key, in list order
        // Each key's heading in the site's own spelling where its pages' titles show it.
        std::vector<std::string> headings;
        bool operator==(const Sections&) const = default;
    };
    static Sections group(const std::vector<IndexablePage>& pages);

    // The llms.txt text for `pages`, in the order given (normally shallowest first).
    static std::string generate(const std::vector<IndexablePage>& pages, const Options& options);
    // The same from the pages' `group`, which must have been made from `pages`.
    static std::string generate(const std::vector<IndexablePage>& pages, const Sections& sections,
                                const Options& options);

    // The site name that more than half of the titles end with, or none.
    static std::optional<std::string> siteName(const std::vector<IndexablePage>& pages);

    // A title cut at its last separator (" | ", " – ", " — ", " - ", " · ", " :: ", tried in that
    // order) into its own part and the trailing site part.
    static TitleParts split(const std::string& title);

    // A readable heading from a section key or path segment ("/getting-started" gives
    // "Getting started").
    static std::string heading(const std::string& key);
    // The heading of a section key as the site writes it in the first 500 of `titles` ("/faq"
    // gives "FAQ" beside a title "General Python FAQ"), else `heading`.
    static std::string heading(const std::string& key, const std::vector<std::string_view>& titles);
};

} // namespace talvix
