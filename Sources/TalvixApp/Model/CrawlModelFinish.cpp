// The end of a crawl: the final figures, the closing note, a start that never got going, the
// crawl-finished notification and the end of keeping the machine awake.
#include "TalvixApp/Model/CrawlModel.h"

#include "TalvixApp/Model/NarratorText.h"
#include "TalvixApp/Model/PreferenceKeys.h"
#include "TalvixApp/Model/Preferences.h"

#include "TalvixCore/Crawl/CrawlEngine/StartFailure.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Foundation/URL/SiteName.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"
#include "TalvixCore/Screens/LiveCrawl/SpiderVoice.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

#include <malloc.h>
#include <unordered_map>

namespace talvix {

namespace {

struct FinalState {
    CrawlSession stored;
    std::vector<CrawlSession> sessions;
    CrawlSummary summary;
    std::vector<IssueGroup> groups;
    FetchLog fetches;
    CrawlReport report;
    std::optional<PageRecord> startPage;
    // Each page's issues as the store counts them, for the map (pages without any left out).
    std::unordered_map<std::string, int> mapIssues;
    // The crawl reached nothing at all and was deleted again; only its problem is shown.
    bool discarded = false;
};

// Why a crawl never got going: the engine fails a crawl that reached nothing and keeps the reason,
// which the start page tells apart. None for every other crawl: one that pages answered, and one
// that failed for an error of its own (a full disk), whose reason its own screen shows.
std::optional<StartProblem> startProblem(const CrawlSession& stored, const std::optional<PageRecord>& start)
{
    if (!stored.reachedNothing() || !stored.failure) return std::nullopt;
    const StartFailure failure = startFailure(stored, start);
    if (failure.detail != *stored.failure) return std::nullopt;
    // The port is part of the site: 127.0.0.1:9 is not the 127.0.0.1 that answers on port 80.
    const std::string host = siteNameOrText(stored.seed);
    switch (failure.kind) {
    case StartFailure::Kind::robotsBlocked:
        return StartProblem{StartProblem::Kind::robotsBlocked, host, failure.detail};
    case StartFailure::Kind::errorsOnly:
        return StartProblem{StartProblem::Kind::errorsOnly, host, failure.detail};
    case StartFailure::Kind::unreachable:
        break;
    }
    return StartProblem{StartProblem::Kind::unreachable, host, failure.detail};
}

} // namespace

void CrawlModel::finished(const std::string& sessionID, CrawlState state)
{
    if (!store_ || !session_ || session_->id != sessionID || deleting_.count(sessionID) > 0) return;
    const CrawlToken asked = token();
    auto store = store_;
    inBackground(
        [store, sessionID] {
            auto stored = store->session(sessionID);
            if (!stored) throw TalvixError::crawl("The saved crawl is unavailable.");
            // One uninterrupted turn of the store, so the figures agree with one another.
            return store->serialized([&] {
                FinalState final;
                final.stored = *stored;
                final.sessions = store->sessions();
                final.summary = store->summary(sessionID);
                final.groups = store->issueGroups(sessionID);
                final.fetches = store->fetchLog(sessionID, 0);
                final.report = CrawlReports(*store).report(sessionID);
                final.startPage = store->page(sessionID, stored->seed);
                store->forEachMapRow(sessionID, [&](const CrawlStore::MapRowView& row) {
                    if (!row.isResource && row.issues > 0)
                        final.mapIssues.emplace(row.url, static_cast<int>(row.issues));
                });
                // A crawl that got no answer at all holds nothing to look at: kept, it would stand
                // in the project list as a site with one scan and nothing in it. One that failed
                // for another reason after pages answered keeps them.
                const auto problem = startProblem(final.stored, final.startPage);
                const bool answered = (final.startPage && final.startPage->status > 0) ||
                                      final.summary.successful > 0 || final.summary.crawled > 1;
                if (problem && problem->kind == StartProblem::Kind::unreachable && !answered) {
                    store->deleteSession(sessionID);
                    final.sessions = store->sessions();
                    final.discarded = true;
                }
                return final;
            });
        },
        [this, asked, state](Outcome<FinalState> outcome) {
            if (outcome.ok()) {
                auto& final = outcome.value();
                assignAlways(sessions_, std::move(final.sessions), ModelField::sessions);
                if (current(asked) && final.discarded) {
                    auto problem = startProblem(final.stored, final.startPage);
                    clearOpenCrawl();
                    setProblem(std::move(problem));
                    setUrlInput(final.stored.seed);
                } else if (current(asked)) {
                    // A full disk can keep the failure out of the stored session; the model heard it.
                    if (!final.stored.failure && session_ && session_->state == CrawlState::failed)
                        final.stored.failure = session_->failure;
                    assignAlways(session_, std::optional<CrawlSession>(final.stored), ModelField::session);
                    assignAlways(summary_, final.summary, ModelField::summary);
                    assignAlways(groups_, std::move(final.groups), ModelField::groups);
                    showFetchCounts(final.fetches);
                    assignAlways(report_, std::optional<CrawlReport>(final.report), ModelField::report);
                    scene_->takeIssues(final.mapIssues);
                    bumpMapRevision();
                    if (final.stored.state == CrawlState::completed) {
                        auto notes = notes_;
                        notes.insert(notes.begin(), SpiderNote{UUID::random(), elapsed(),
                                                               "Done: " + NarratorText::grouped(pagesCrawled()) +
                                                                   (pagesCrawled() == 1 ? " URL" : " URLs") +
                                                                   " checked in " + SpiderVoice::duration(elapsed()) +
                                                                   ". The summary has the full picture.",
                                                               std::nullopt});
                        assign(notes_, std::move(notes), ModelField::notes);
                        notifyFinished(final.report);
                    }
                    if (auto problem = startProblem(final.stored, final.startPage)) {
                        setProblem(std::move(problem));
                        setRoute(Route::Screen::newCrawl);
                        setUrlInput(final.stored.seed);
                    }
                }
            } else if (current(asked)) {
                setError(outcome.error());
            }
            // A stopped or failed crawl was settled when its state changed.
            if (current(asked) && state == CrawlState::completed) {
                if (session_) {
                    auto completed = *session_;
                    completed.state = CrawlState::completed;
                    assignAlways(session_, std::optional<CrawlSession>(std::move(completed)), ModelField::session);
                }
                setFinishing(std::nullopt);
                awake_.reset();
            }
            releaseAfterCrawl();
        });
}

// The finishing phases are over and nothing writes until the next crawl: the log the crawl grew
// is copied into the database file and truncated, and the memory the store's cache and the
// crawl's freed buffers hold goes back to the system instead of staying with the process.
void CrawlModel::releaseAfterCrawl()
{
    if (!store_) return;
    auto store = store_;
    inBackground(
        [store] {
            store->checkpoint();
            malloc_trim(0);
        },
        // A log that could not be truncated is only longer until the next time.
        [](Outcome<Done>) {});
}

void CrawlModel::stayAwake(bool on)
{
    if (!on) {
        awake_.reset();
        return;
    }
    if (awake_ || !defaults_->isOn(PreferenceKeys::keepAwake)) return;
    awake_ = desktop_->keepAwake(QStringLiteral("Crawling a website"));
}

void CrawlModel::notifyFinished(const CrawlReport& report)
{
    if (!defaults_->isOn(PreferenceKeys::notifyOnFinish)) return;
    if (desktop_->applicationIsActive()) return;
    const std::string body = host() + ": " + NarratorText::grouped(report.htmlPages) +
                             (report.htmlPages == 1 ? " page, " : " pages, ") + NarratorText::grouped(report.issues) +
                             (report.issues == 1 ? " issue." : " issues.");
    desktop_->notify(QStringLiteral("Crawl complete"), QString::fromStdString(body));
}

} // namespace talvix
