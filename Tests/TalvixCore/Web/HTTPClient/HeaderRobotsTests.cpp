/*
 * Checks with tables how two response headers are read. The robots header becomes a list of
 * lower-case directives, without those meant for another crawler; the Link header gives the
 * canonical addresses, resolved against the page's own. Results follow the order of the header.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Web/HTTPClient/HeaderRobots.h"

namespace talvix {
namespace {

using Texts = std::vector<std::string>;

// A colon does not always follow a crawler's name: "max-snippet:50" and "unavailable_after: ..."
// are directives with a value, and "some words", having a space, is no name either, so that text
// is kept whole.
TEST(HeaderRobotsTest, ApplicableRobotsDirectives)
{
    struct Case {
        const char* value;
        Texts expected;
    };
    // A name holds for the directives after it until the next name. In "googlebot: noindex,
    // otherbot: nofollow, noarchive" the last two both belong to otherbot and are dropped. A star
    // returns to directives for everyone, written without a name.
    const Case cases[] = {
        {"", {}},
        {"noindex, nofollow", {"noindex", "nofollow"}},
        {"NoIndex", {"noindex"}},
        {"googlebot: noindex", {"googlebot: noindex"}},
        {"otherbot: noindex, nofollow", {}},
        {"otherbot: noindex, *: nofollow, noarchive", {"nofollow", "noarchive"}},
        {"googlebot: noindex, otherbot: nofollow, noarchive", {"googlebot: noindex"}},
        {"unavailable_after: 2025-06-25 15:00:00 GMT", {"unavailable_after: 2025-06-25 15:00:00 gmt"}},
        {"talvix: noindex, unavailable_after: 2025-06-25",
         {"talvix: noindex", "talvix: unavailable_after: 2025-06-25"}},
        {"noindex,,nofollow", {"noindex", "nofollow"}},
        {"googlebot:, nofollow", {"googlebot: nofollow"}},
        {"Kelmar: NOINDEX", {"kelmar: noindex"}},
        {"max-snippet:50, noindex", {"max-snippet:50", "noindex"}},
        {"max-image-preview:large, max-video-preview:-1", {"max-image-preview:large", "max-video-preview:-1"}},
        {"otherbot: noindex, max-snippet:0", {}},
        {"googlebot: max-snippet:0", {"googlebot: max-snippet:0"}},
        {"some words: noindex", {"some words: noindex"}},
        {"  \tnone\t ", {"none"}},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(applicableRobots(value), expected) << value;
}

TEST(HeaderRobotsTest, LinkHeaderCanonicals)
{
    // The page lies in a directory, so "other" resolves to /dir/other while "/a" starts from the
    // root.
    const URL base = URL::parse("https://example.com/dir/page").value();
    struct Case {
        const char* value;
        Texts expected;
    };
    // The target needs both angle brackets, and rel may be quoted, in any case and a list of
    // words. Commas split the header even inside brackets, so "</a,b>" gives nothing. Repeated
    // targets stay repeated. In the last case the host is lowered and port 443 and the fragment
    // go, but the path keeps its capital.
    const Case cases[] = {
        {"</a>; rel=canonical", {"https://example.com/a"}},
        {"<https://cdn.example.com/x.css>; rel=preload, <other>; rel=\"canonical\"", {"https://example.com/dir/other"}},
        {"<mailto:a@example.com>; rel=canonical", {}},
        {"</a>; rel=alternate; rel=canonical", {"https://example.com/a"}},
        {"</a>; REL='alternate Canonical'", {"https://example.com/a"}},
        {"</a; rel=canonical", {}},
        {"/a; rel=canonical", {}},
        {"<>; rel=canonical", {}},
        {"</a>; rel=", {}},
        {"</a>; canonical", {}},
        {"</a,b>; rel=canonical", {}},
        {"</a>; rel=canonical, </a>; rel=canonical", {"https://example.com/a", "https://example.com/a"}},
        {"<HTTPS://Example.com:443/B#top>;rel=canonical", {"https://example.com/B"}},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(linkHeaderCanonicals(value, base), expected) << value;
    // The canonical targets that name no web address are kept aside, as written.
    const auto read = readLinkHeaderCanonicals(
        "<file:///srv/a.html>; rel=canonical, </a>; rel=canonical, </b>; rel=preload, <mailto:a@example.com>; "
        "rel=canonical",
        base);
    // The preload target /b is in neither list, because only canonical links are sorted into
    // usable and unusable.
    EXPECT_EQ(read.addresses, (Texts{"https://example.com/a"}));
    EXPECT_EQ(read.unusable, (Texts{"file:///srv/a.html", "mailto:a@example.com"}));
}

} // namespace
} // namespace talvix
