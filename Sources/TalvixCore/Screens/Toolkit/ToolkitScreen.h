#pragma once

#include <cstdint>
#include <locale>
#include <string>
#include <string_view>

namespace talvix::Toolkit {

// The four panes of the toolkit, in the order its tab control lists them.
enum class Pane { llms, sitemap, robots, redirects };

// The pane a tab key shows: "sitemap", "robots" and "redirects" their own, any other key the
// llms.txt maker.
Pane paneFor(std::string_view tab);
std::string_view tabKey(Pane pane);
std::string_view tabTitle(Pane pane);

// The most indexable pages the toolkit loads.
inline constexpr std::int64_t pageLimit = 500'000;

// "1,200 indexable pages to work from".
std::string countLine(std::int64_t pages, const std::locale& locale);

} // namespace talvix::Toolkit
