#pragma once

#include <filesystem>
#include <string>

#include "Support/EventLoopWait.h"
#include "Support/KeptCrawls.h"
#include "TalvixApp/Model/CrawlModel.h"

namespace talvix::bench {

// The application model's folders in `folder`, with the report benchmark's kept crawl (made
// first when missing) as its database.
inline ModelEnvironment reportCrawlEnvironment(const std::filesystem::path& folder)
{
    keptCrawl(reportCrawlPath(), reportSession, 100'000).reset();
    ModelEnvironment environment;
    environment.appDataLocation = QString::fromStdString((folder / "share").string());
    environment.configLocation = QString::fromStdString((folder / "config").string());
    environment.tourDatabase = QString::fromStdString(reportCrawlPath().string());
    return environment;
}

// Opens the kept crawl in `model` and waits for its report and for the opened crawl's own loads
// (its figures, issue groups), so that what is timed next is not a wait behind them. False when
// the crawl did not open.
inline bool openReportCrawl(CrawlModel& model)
{
    waitFor([&] { return !model.sessions().empty(); });
    for (const auto& session : model.sessions())
        if (session.id == reportSession) model.open(session);
    if (!waitFor([&] { return model.report().has_value(); })) return false;
    return waitFor([&] { return model.pendingWork() == 0; });
}

} // namespace talvix::bench
