/*
 * Turns the saved crawls and a selection of their ids into what a sheet shows: which crawls are
 * picked, whether deleting them is blocked, and the wording and dot of each row. Every function
 * works from its arguments alone and keeps no state, so the caller passes the current selection
 * and figures each time.
 */
#include "TalvixCore/Screens/History/SavedCrawls.h"

namespace talvix::SavedCrawls {

std::vector<CrawlSession> chosen(const std::vector<CrawlSession>& sessions, const std::set<std::string>& ids)
{
    std::vector<CrawlSession> picked;
    // Walking the sessions rather than the ids keeps the list's order: sessions c, b, a with the
    // ids {a, c} give c, a.
    for (const auto& session : sessions)
        if (ids.count(session.id) > 0) picked.push_back(session);
    return picked;
}

bool blocked(const std::set<std::string>& ids, bool active, const std::optional<std::string>& openID)
{
    // openID is tested before it is dereferenced. With x open and active, {x} is blocked but {x,
    // y} is not.
    return active && openID && ids.size() == 1 && ids.count(*openID) > 0;
}

Dot dot(CrawlState state)
{
    switch (state) {
    case CrawlState::running:
        return Dot::accent;
    case CrawlState::stopped:
    case CrawlState::interrupted:
        return Dot::warning;
    case CrawlState::completed:
        return Dot::ok;
    case CrawlState::ready:
    case CrawlState::paused:
    case CrawlState::failed:
        return Dot::faint;
    }
    // Reached only by a value outside the cases above. The switch has no default label, so a
    // compiler can warn when a new state lacks a case.
    return Dot::faint;
}

std::string stateTitle(CrawlState state)
{
    std::string title = toString(state);
    // The arithmetic holds only for a lowercase ASCII first letter: "completed" becomes
    // "Completed".
    if (!title.empty()) title[0] = static_cast<char>(title[0] - 'a' + 'A');
    return title;
}

std::string stateTip(const CrawlSession& session, const std::optional<std::string>& unrebuilt)
{
    // The failure wins when both reasons apply. A crawl that reached nothing but has no failure
    // recorded falls through to the next test.
    if (session.reachedNothing() && session.failure) return "No page fetched: " + *session.failure;
    if (unrebuilt) return "Its figures could not be brought up to date: " + *unrebuilt;
    return "";
}

std::string rebuildLine(std::size_t done, std::size_t total, const NumberStyle& style)
{
    return "Updating saved crawls \u00B7 " + style.count(static_cast<std::int64_t>(done)) + " of " +
           style.count(static_cast<std::int64_t>(total));
}

std::string unrebuiltMessage(std::size_t failed, const std::string& why, const NumberStyle& style)
{
    const std::string crawls =
        failed == 1 ? "1 saved crawl" : style.count(static_cast<std::int64_t>(failed)) + " saved crawls";
    return "The figures of " + crawls + " could not be brought up to date (" + why + "). " +
           (failed == 1 ? "It opens all the same, with its pages" : "They open all the same, with their pages") +
           " counted as they are read, and the next start tries again.";
}

std::string pagesCell(const CrawlSession& session, std::int64_t fetched, const NumberStyle& style)
{
    return session.reachedNothing() ? "\u2014" : style.count(fetched);
}

std::string summaryLine(std::size_t crawls, const std::string& databaseSize, const NumberStyle& style)
{
    return style.count(static_cast<std::int64_t>(crawls)) + " on this computer \u00B7 " + databaseSize;
}

std::string footerDeleteLabel(std::size_t selected, const NumberStyle& style)
{
    // Zero and one share the plain label; a number appears from two on.
    return selected < 2 ? "Delete\u2026" : "Delete " + style.count(static_cast<std::int64_t>(selected)) + "\u2026";
}

std::string menuDeleteLabel(std::size_t rows, const NumberStyle& style)
{
    return rows < 2 ? "Delete\u2026" : "Delete " + style.count(static_cast<std::int64_t>(rows)) + " Crawls\u2026";
}

std::string confirmationMessage()
{
    return "Their pages, links, issues and timings are removed from this computer. This can\u2019t be undone.";
}

std::string footerNote()
{
    return "Deleting removes a crawl\u2019s pages, links, issues and timings from this computer. Exports you saved "
           "are kept.";
}

} // namespace talvix::SavedCrawls
