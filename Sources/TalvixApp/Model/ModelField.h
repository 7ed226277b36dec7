#pragma once

namespace talvix {

// The observed fields of the application model. `CrawlModel::changed` names the field a write
// changed, so each view refreshes only for the fields it shows.
enum class ModelField {
    startupError,
    error,
    preparing,
    opening,
    sessions,
    session,
    route,
    detail,
    urlInput,
    settings,
    problem,
    mapStyle,
    mapColor,
    mapRevision,
    finishing,
    latest,
    samples,
    remaining,
    notes,
    requests,
    codeCounts,
    filesFetched,
    htmlFetched,
    summary,
    groups,
    report,
    selectedIssue,
    selectedIssuePages,
    issuePagesLoading,
    pagesIssueFilter,
    pagesPreset,
    linksPage,
    pendingDelete,
    showingHistory,
    toolkitTab,
    contentTab,
    strategyTab,
    strategyOther,
    projects,
    editingProject,
    faviconURLs,
    pendingDeleteProject,
    databaseSize,
    stopping,
};

} // namespace talvix
