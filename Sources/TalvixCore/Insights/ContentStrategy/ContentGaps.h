#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TalvixCore/Insights/ContentStrategy/ContentStrategy.h"

namespace talvix {

// Two sites' content strategies side by side: for each site what it has and the other lacks
// (topics, much deeper topics, question headings, page types, structured-data formats), and how
// many of the first site's topics the second covers too. A site covers a topic that is one of its
// own or whose words a title or heading of it holds. A plain value; pure; any thread.
struct ContentGaps {
    struct TopicGap {
        ContentStrategy::Topic topic;
        // The other site's pages on the topic (0 in `only`): those of its own topic of the same key,
        // else those whose titles and headings hold the key as whole words.
        std::int64_t otherPages = 0;
        // Addresses of the first three of them in the other site's page order.
        std::vector<std::string> otherExamples;

        std::string id() const { return topic.id(); }
        friend bool operator==(const TopicGap& a, const TopicGap& b);
    };

    struct QuestionGap {
        // As the page has it.
        std::string question;
        // The first page, in page order, that asks it.
        std::string url;

        std::string id() const { return question + url; }
        friend bool operator==(const QuestionGap& a, const QuestionGap& b);
    };

    struct Side {
        std::string site;
        // Topics the other site does not cover (no page of it matches, none of its topics has the
        // key), in topic order.
        std::vector<TopicGap> only;
        // Topics covered at least twice as deeply and by at least 3 pages more, largest lead first;
        // a topic of both sites is in at most one of the two sides' lists.
        std::vector<TopicGap> more;
        // Question headings whose words no single page of the other site holds in its title and
        // headings (its own question headings among them); at most 300, in page order.
        std::vector<QuestionGap> questions;
        // Page types without a counterpart on the other site.
        std::vector<ContentStrategy::Template> templates;
        // Structured-data types used at least three times here and never there, with this site's count.
        std::vector<ContentStrategy::Count> formats;

        // The formats compare by their names only.
        friend bool operator==(const Side& a, const Side& b);
    };

    Side a;
    Side b;
    // The first site's topics that the second covers too: all of them but `a.only`. Not
    // symmetric; the second site's own count is its topics but `b.only`.
    std::int64_t shared = 0;

    friend bool operator==(const ContentGaps& x, const ContentGaps& y) = default;

    // `first` measured against `second` (a) and the reverse (b).
    static ContentGaps compare(const ContentStrategy& first, const ContentStrategy& second);
    // Indices, ascending, of the pages of `strategy` whose text holds `key` as whole words inside
    // one of its parts; none for an empty key.
    static std::vector<std::size_t> matches(std::string_view key, const ContentStrategy& strategy);
};

} // namespace talvix
