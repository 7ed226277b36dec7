/*
 * Builds the label-and-value rows of the inspector's technical sections from one page record, with
 * the stored page metric added for weight and download estimates. Rows are appended in display
 * order, and tones carry the judgement: warning for a shortfall, a paler ink for side remarks and
 * some absent values. Missing extras are handled in two ways: some builders stop early, others
 * read a default record and print what it holds. Only the table of header names outlives a call.
 */
#include "TalvixCore/Screens/Inspector/InspectorTechnical.h"

#include <algorithm>

#include "TalvixCore/Foundation/Formatting/FileSizeText.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/Formatting/Percent.h"
#include "TalvixCore/Screens/Inspector/InspectorFacts.h"

namespace talvix::InspectorTechnical {

namespace {

// The first run is the value, the second a paler remark. Callers start the remark with two spaces,
// the only gap put between the runs here.
FactRow twoPart(std::string label, std::string first, std::string second)
{
    return runsRow(std::move(label), {FactRun(std::move(first), FigureTone::ink, true), FactRun(std::move(second), FigureTone::ink3)});
}

std::string join(const std::vector<std::string>& parts, const std::string& separator)
{
    std::string out;
    // The separator goes in only once something has been written, so none leads or trails: "a" and
    // "b" with ", " give "a, b".
    for (const auto& part : parts)
        out += (out.empty() ? "" : separator) + part;
    return out;
}

} // namespace

std::vector<FactRow> performance(const PageRecord& page, const std::locale& locale)
{
    std::vector<FactRow> rows;
    rows.push_back(twoPart("Server response", Studio::ms(page.responseTime, locale),
                           "  from request start to last byte; not browser page load"));
    rows.push_back(textRow("Time to first byte", page.ttfb ? Studio::ms(*page.ttfb, locale) : "\u2014", true));
    rows.push_back(twoPart("Size", fileSizeText(page.bytes, locale), "  transferred"));
    if (!page.redirects.empty()) {
        std::vector<std::string> hops;
        for (const auto& hop : page.redirects)
            hops.push_back(Studio::path(hop));
        rows.push_back(textRow("Redirects", join(hops, " \u2192 "), true));
    }
    // The rows below all read extras, so a page without them ends with the rows built so far.
    if (!page.extras) return rows;
    const auto& extras = *page.extras;
    const bool compressed = extras.compressed();
    // Missing compression is a warning only from 1400 bytes up: a page of 1399 bytes keeps the
    // plain ink.
    rows.push_back(textRow("Compression", compressed ? extras.contentEncoding : "None", false,
                           compressed || page.bytes < 1400 ? FigureTone::ink : FigureTone::warning));
    FactRow caching = textRow("Caching", extras.cacheControl.empty() ? "No Cache-Control header" : extras.cacheControl, true);
    caching.maxLines = 2;
    rows.push_back(std::move(caching));
    std::vector<std::string> server;
    if (!extras.server.empty()) server.push_back(extras.server);
    if (!extras.cdn.empty()) server.push_back("via " + extras.cdn);
    rows.push_back(textRow("Server", server.empty() ? "Not stated" : join(server, " \u00B7 "), true));
    rows.push_back(textRow("Page build",
                           grouped(extras.scripts, locale) + " scripts (" +
                               grouped(extras.renderBlockingScripts, locale) + " blocking render) \u00B7 " +
                               grouped(extras.stylesheets, locale) + " stylesheets \u00B7 " +
                               grouped(static_cast<std::int64_t>(page.images.size()), locale) + " images",
                           true));
    return rows;
}

std::optional<FactRow> pageWeight(const std::optional<CrawlStore::PageMetric>& metric, const std::locale& locale)
{
    // A metric with a weight of 0 or less is treated like no metric at all.
    if (!metric || metric->weight <= 0) return std::nullopt;
    return twoPart("Page weight", fileSizeText(metric->weight, locale),
                   "  across " + grouped(metric->requests, locale) +
                       " requests: the page and its own images, CSS and JavaScript");
}

std::vector<Estimate> estimates(const CrawlStore::PageMetric& metric,
                                const std::vector<CrawlReport::NetworkProfile>& profiles, const std::locale& locale)
{
    std::vector<Estimate> rows;
    // The floor of 0.5 keeps the bars short when every download is quick: 0.1 and 0.2 seconds fill
    // 0.2 and 0.4 of the width, not half and all of it. With 4 and 8 seconds the scale is 8 and
    // the bars fill 0.5 and 1. It also keeps the division below away from zero.
    double scale = profiles.empty() ? 1 : 0.5;
    for (const auto& profile : profiles) {
        const double seconds = profile.estimate(metric.weight, metric.requests);
        scale = std::max(scale, seconds);
        // The 0 holds the place of the fraction, which is unknown until every profile has had its
        // chance to raise the scale; the second loop fills it in. Exactly 5 seconds is not yet
        // slow.
        rows.push_back({profile.name, seconds, 0, seconds > 5, Studio::seconds(seconds, locale)});
    }
    for (auto& row : rows)
        row.fraction = row.seconds / scale;
    return rows;
}

std::optional<Timing> timing(const PageRecord& page, const std::locale& locale)
{
    if (!page.ttfb || page.responseTime <= 0) return std::nullopt;
    const double ttfb = *page.ttfb;
    // Both clamps serve a first-byte time longer than the response time: the share stops at 1 and
    // the download at 0. In the usual case 0.3 out of 1.2 gives a share of 0.25 and a download of
    // 0.9.
    return Timing{std::min(ttfb / page.responseTime, 1.0), "waiting " + Studio::ms(ttfb, locale),
                  "download " + Studio::ms(std::max(page.responseTime - ttfb, 0.0), locale)};
}

Structured structured(const PageRecord& page, const std::locale& locale)
{
    const PageExtras extras = page.extras.value_or(PageExtras());
    Structured result;
    const bool typed = !extras.schemaTypes.empty();
    // Named types take precedence; `structuredData` set with no type listed reads "Present".
    result.rows.push_back(textRow("Types", typed ? join(extras.schemaTypes, ", ")
                                                 : page.structuredData ? "Present" : "None found",
                                  true));
    if (!extras.schemaProblems.empty()) {
        FactRow problems = runsRow("Problems", {}, FactRow::Form::lines);
        for (const auto& problem : extras.schemaProblems)
            problems.runs.push_back({problem, FigureTone::warning});
        result.rows.push_back(std::move(problems));
    } else {
        // Without types a dash replaces "None found", since an empty problem list then says
        // nothing about the markup.
        result.rows.push_back(textRow("Problems", typed ? "None found" : "\u2014", false, FigureTone::ink3));
    }
    result.rows.push_back(textRow("Author", extras.author.empty() ? "Not stated" : extras.author));
    result.rows.push_back(extras.published.empty() ? textRow("Published", "Not stated")
                                                   : textRow("Published", extras.published, true));
    result.rows.push_back(extras.modified.empty() ? textRow("Updated", "Not stated")
                                                  : textRow("Updated", extras.modified, true));
    result.rows.push_back(textRow("Question headings", extras.questionHeadings <= 0
                                                           ? "None"
                                                           : grouped(extras.questionHeadings, locale) + " \u00B7 " +
                                                                 grouped(extras.answeredQuestions, locale) +
                                                                 " answered in 25\u201380 words right below"));
    const auto blocks = extras.schemaJSON.size();
    // A single block goes unnumbered; with three, index 0 becomes "1 of 3".
    for (std::size_t index = 0; index < blocks; ++index)
        result.blockTitles.push_back(blocks == 1 ? "application/ld+json"
                                                 : "application/ld+json \u00B7 " +
                                                       grouped(static_cast<std::int64_t>(index + 1), locale) + " of " +
                                                       grouped(static_cast<std::int64_t>(blocks), locale));
    // Marks a page that has structured data but no JSON-LD block to show for it.
    result.microdataNote = blocks == 0 && page.structuredData;
    return result;
}

const std::vector<std::string>& securityHeaders()
{
    // This order is the display order in `security`, which compares the names exactly, so each
    // must be spelt as in the page's own list. The list is static, which keeps the returned
    // reference valid after the call.
    static const std::vector<std::string> names{"strict-transport-security", "content-security-policy",
                                                "x-content-type-options",    "x-frame-options",
                                                "referrer-policy",           "permissions-policy"};
    return names;
}

std::vector<FactRow> security(const PageRecord& page)
{
    const PageExtras extras = page.extras.value_or(PageExtras());
    // Judged on the final address; the result also decides how an empty mixed-content list reads
    // below.
    const bool https = page.finalURL.starts_with("https://");
    std::vector<FactRow> rows;
    rows.push_back(https ? textRow("Connection", "HTTPS") : textRow("Connection", "HTTP, unencrypted", false, FigureTone::warning));
    rows.push_back(textRow("HSTS", extras.hsts ? "Sent" : "Not sent"));
    FactRow headers = runsRow("Security headers", {}, FactRow::Form::lines);
    // Each name gets a run whether sent or not, so an absent header is still visible, with its dot
    // off.
    for (const auto& name : securityHeaders()) {
        const bool sent = std::find(extras.securityHeaders.begin(), extras.securityHeaders.end(), name) !=
                          extras.securityHeaders.end();
        headers.runs.push_back({name, sent ? FigureTone::ink : FigureTone::ink3, true,
                                sent ? FactRun::Dot::on : FactRun::Dot::off});
    }
    rows.push_back(std::move(headers));
    // Mixed content concerns insecure resources on a secure page, so an empty list reads "None"
    // only over HTTPS and a dash otherwise.
    if (extras.mixedContent.empty()) {
        rows.push_back(textRow("Mixed content", https ? "None" : "\u2014", false, FigureTone::ink3));
    } else {
        FactRow mixed = runsRow("Mixed content", {}, FactRow::Form::lines);
        mixed.middleElide = true;
        // Caps the list at six addresses: of nine, the first six are shown.
        for (std::size_t index = 0; index < extras.mixedContent.size() && index < 6; ++index)
            mixed.runs.push_back({extras.mixedContent[index], FigureTone::warning, true});
        rows.push_back(std::move(mixed));
    }
    return rows;
}

std::vector<FactRow> customResults(const PageRecord& page)
{
    std::vector<FactRow> rows;
    if (!page.extras) return rows;
    for (const auto& [name, result] : page.extras->custom) {
        // Only these exact lower-case results become a tag; "Yes" or "no match" is shown as
        // selectable text.
        if (result == "yes" || result == "no") {
            FactRow tag = runsRow(name, {FactRun{result == "yes" ? "Yes" : "No"}}, FactRow::Form::tag);
            tag.tint = result == "yes" ? FigureTone::ok : FigureTone::warning;
            rows.push_back(std::move(tag));
            continue;
        }
        FactRow row = result.empty() ? textRow(name, "Nothing found", true, FigureTone::ink3) : textRow(name, result, true);
        row.selectable = true;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<FactRow> rendering(const PageRecord& page, const std::locale& locale)
{
    const PageExtras extras = page.extras.value_or(PageExtras());
    std::vector<FactRow> rows = {
        textRow("Words", grouped(extras.rawWordCount, locale) + " in server HTML \u2192 " +
                             grouped(page.wordCount, locale) + " after rendering",
                true),
        textRow("Links", grouped(extras.rawLinkCount, locale) + " in server HTML \u2192 " +
                             grouped(extras.renderedLinkCount, locale) + " after rendering",
                true),
    };
    // The page's own title and description are the rendered ones: a script that rewrites them
    // would otherwise hide what the server sent, which is what a crawler that runs no script reads.
    const auto sent = [&](const std::string& label, const std::optional<std::string>& server,
                          const std::string& rendered) {
        // No value leaves the row out, while an empty text is a value and shows as "(none)". An
        // empty server title with "Shop" after scripts reads "(none)  after rendering: Shop"; two
        // empty ones read "(none)  unchanged by scripts".
        if (!server) return;
        FactRow row = runsRow(label, {FactRun{server->empty() ? "(none)" : *server, FigureTone::ink},
                                      FactRun{*server == rendered ? "  unchanged by scripts"
                                                                  : "  after rendering: " +
                                                                        (rendered.empty() ? "(none)" : rendered),
                                              FigureTone::ink3}});
        row.selectable = true;
        rows.push_back(std::move(row));
    };
    sent("Server title", extras.rawTitle, page.title);
    sent("Server description", extras.rawDescription, page.description);
    return rows;
}

} // namespace talvix::InspectorTechnical
