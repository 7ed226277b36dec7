/*
 * Maps between tab keys, panes and titles, and words the page count line. paneFor and tabKey must
 * mirror each other: a key missing from paneFor would open the llms.txt maker instead.
 */
#include "TalvixCore/Screens/Toolkit/ToolkitScreen.h"

#include "TalvixCore/Screens/Toolkit/CountedText.h"

namespace talvix::Toolkit {

Pane paneFor(std::string_view tab)
{
    if (tab == "sitemap") return Pane::sitemap;
    if (tab == "robots") return Pane::robots;
    if (tab == "redirects") return Pane::redirects;
    return Pane::llms;
}

std::string_view tabKey(Pane pane)
{
    switch (pane) {
    case Pane::llms:
        return "llms";
    case Pane::sitemap:
        return "sitemap";
    case Pane::robots:
        return "robots";
    case Pane::redirects:
        return "redirects";
    }
    // Reached only by a value outside the enumerators; it gives the same pane that paneFor falls
    // back to.
    return "llms";
}

std::string_view tabTitle(Pane pane)
{
    switch (pane) {
    case Pane::llms:
        return "llms.txt";
    case Pane::sitemap:
        return "XML sitemap";
    case Pane::robots:
        return "robots.txt";
    case Pane::redirects:
        return "Redirect map";
    }
    return "llms.txt";
}

std::string countLine(std::int64_t pages, const std::locale& locale)
{
    return counted(pages, "indexable page", locale) + " to work from";
}

} // namespace talvix::Toolkit
