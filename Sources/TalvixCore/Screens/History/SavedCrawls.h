#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Records/CrawlSession.h"
#include "TalvixCore/Screens/History/NumberStyle.h"

// The rules and texts of the sheet of every saved crawl.
namespace talvix::SavedCrawls {

// The saved crawls named by `ids`, in the list's order; ids of crawls no longer saved drop out.
std::vector<CrawlSession> chosen(const std::vector<CrawlSession>& sessions, const std::set<std::string>& ids);

// Deleting `ids` would only skip the crawl in progress: it is the one id, and it names the open
// crawl while that is running or paused. With other crawls beside it the delete goes ahead.
bool blocked(const std::set<std::string>& ids, bool active, const std::optional<std::string>& openID);

// The colour of a row's status dot.
enum class Dot { accent, warning, ok, faint };
Dot dot(CrawlState state);

// "Completed", "Interrupted": the state's name with a capital.
std::string stateTitle(CrawlState state);
// The state cell's tip: why a crawl that reached nothing failed ("No page fetched: No response");
// for another crawl whose stored figures could not be brought up to date at the start, why not
// (`unrebuilt`); empty for every other crawl.
std::string stateTip(const CrawlSession& session, const std::optional<std::string>& unrebuilt = std::nullopt);

// While the start brings saved crawls' figures up to date: "Updating saved crawls · 2 of 5".
std::string rebuildLine(std::size_t done, std::size_t total, const NumberStyle& style);
// Once it is over, when `failed` crawls (one or more) could not be brought up to date, the first
// of them for `why`: they open all the same, and are tried again at the next start.
std::string unrebuiltMessage(std::size_t failed, const std::string& why, const NumberStyle& style);

// The "Pages" cell: the crawl's fetched rows with the locale's grouping, or "—" for a crawl that
// reached nothing, whose rows are only its errors.
std::string pagesCell(const CrawlSession& session, std::int64_t fetched, const NumberStyle& style);

// The header's line: "12 on this computer · 4.2 MB".
std::string summaryLine(std::size_t crawls, const std::string& databaseSize, const NumberStyle& style);

// The footer button: "Delete…" below two selected rows, else "Delete 3…".
std::string footerDeleteLabel(std::size_t selected, const NumberStyle& style);
// The row menu's: "Delete…" below two rows, else "Delete 3 Crawls…".
std::string menuDeleteLabel(std::size_t rows, const NumberStyle& style);

// The confirmation's message and the footer's note.
std::string confirmationMessage();
std::string footerNote();

} // namespace talvix::SavedCrawls
