/*
 * Names the steps to a page by climbing parent links from its node, then reversing them into
 * reading order.
 */
#include "TalvixCore/Insights/SiteGraph/ClickPath.h"

#include <algorithm>

#include "TalvixCore/Foundation/URL/URL.h"

namespace talvix {

std::string lastPathComponent(std::string_view url)
{
    const auto parsed = URL::parse(url);
    if (!parsed) return std::string(url);
    std::string path = parsed->decodedPath();
    if (path.empty()) return {};
    // Stops at one character so that the root stays "/"; "/a/b/" is cut to "/a/b" and gives "b".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (path == "/") return path;
    return path.substr(path.rfind('/') + 1);
}

std::vector<std::string> clickPath(const SiteGraph& graph, std::string_view url)
{
    std::vector<std::string> steps;
    const auto found = graph.node(url);
    if (!found) return steps;
    // A negative parent ends the climb; node 0 is the start page.
    for (int node = *found; node >= 0; node = graph.nodes()[static_cast<std::size_t>(node)].parent)
        steps.push_back(node == 0 ? "start" : lastPathComponent(graph.nodes()[static_cast<std::size_t>(node)].url));
    std::reverse(steps.begin(), steps.end());
    return steps;
}

} // namespace talvix
