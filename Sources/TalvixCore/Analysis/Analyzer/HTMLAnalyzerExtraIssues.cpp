/*
 * Turns the extra facts gathered about a page into findings on a shared issue list. The single
 * entry point runs three groups of rules in a fixed order: wording and previews, then resources,
 * then structured data, language alternates and rendering. A rule tests one or two facts and, when
 * it fires, adds a finding whose evidence is built from the measured values. The page and its
 * facts are only read, and the list belongs to the caller. The helpers at the top format widths
 * and count characters as a reader would.
 */
#include <cmath>
#include <memory>

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include "TalvixCore/Analysis/Analyzer/PageIssueRules.h"
#include "TalvixCore/Analysis/Analyzer/SEOText.h"
#include "TalvixCore/Foundation/Support/Text.h"

namespace talvix::analysis {

namespace {

// ICU allocates the UText when utext_openUTF8 is given nullptr, so it has to go back through
// utext_close and not through delete.
struct UTextCloser {
    void operator()(UText* text) const { utext_close(text); }
};

// User-perceived characters (extended grapheme clusters), as a reader counts them.
std::size_t characterCount(std::string_view text)
{
    // ICU functions return at once when the status passed in already holds a failure, so one check
    // after both creations covers them. The fallback is the byte size, which is equal to or above
    // the true character count.
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UText, UTextCloser> input(
        utext_openUTF8(nullptr, text.data(), static_cast<std::int64_t>(text.size()), &status));
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) return text.size();
    // The iterator works on a shallow clone of the UText, so the bytes behind the view must stay
    // alive and unchanged until the loop ends.
    characters->setText(input.get(), status);
    if (U_FAILURE(status)) return text.size();
    std::size_t count = 0;
    // Each boundary returned by next() closes one cluster. An "e" followed by a combining acute
    // accent is three bytes and two code points, yet adds 1. Empty text reaches DONE at once and
    // gives 0.
    for (auto boundary = characters->next(); boundary != icu::BreakIterator::DONE; boundary = characters->next())
        ++count;
    return count;
}

// The fraction is cut off, not rounded: 612.9 becomes "612 px". A width less than one pixel over a
// whole-number limit therefore shows as the limit itself.
std::string widthEvidence(double pixels, std::string_view text)
{
    return std::to_string(static_cast<long long>(std::trunc(pixels))) + " px \u00B7 " +
           std::to_string(characterCount(text)) + " characters";
}

// Case is ignored, so X-Default counts as the default alternate too.
bool isXDefault(const PageExtras::Hreflang& alternate)
{
    return text::lowercased(alternate.lang) == "x-default";
}

void textRules(const PageRecord& page, const PageExtras& extras, IssueList& issues)
{
    // The estimated width alone decides, and the comparison is strict, so a title exactly at the
    // limit passes. The character count serves only as evidence.
    if (extras.titlePixels > SEOText::titleLimit) {
        issues.add("Title may be truncated", Severity::info, "Metadata",
                   "Google shortens titles wider than about 600 pixels in results. This width is estimated with Arial "
                   "20 px.",
                   widthEvidence(extras.titlePixels, page.title),
                   "Put the most important words first, or shorten the title.");
    }
    if (extras.descriptionPixels > SEOText::descriptionLimit) {
        issues.add("Description may be truncated", Severity::info, "Metadata",
                   "Descriptions wider than about 920 pixels (two desktop lines) are usually shortened. Estimated with "
                   "Arial 14 px.",
                   widthEvidence(extras.descriptionPixels, page.description),
                   "Lead with the key point, or shorten the description.");
    }
    if (extras.softNotFound) {
        issues.add("Possible soft 404", Severity::warning, "HTTP",
                   "The page says it wasn't found but returns a success status, so search engines may index an error "
                   "page.",
                   "HTTP " + std::to_string(statusCode(page)) + " \u00B7 \u201C" + page.title + "\u201D",
                   "Return a 404 or 410 status for missing pages, or a real page if the content exists.");
    }
    // Absent keys are collected first so that one finding names them together. With neither tag
    // present the evidence reads "og:title, og:image absent". The test is for the key, not for its
    // value.
    std::vector<std::string> missing;
    for (const char* key : {"og:title", "og:image"}) {
        if (!extras.openGraph.contains(key)) missing.emplace_back(key);
    }
    if (!missing.empty()) {
        issues.add("Missing social preview tags", Severity::info, "Social",
                   "Without og:title and og:image, links shared on social and chat apps show a plain or guessed "
                   "preview.",
                   text::joined(missing, ", ") + " absent", "Add Open Graph title, description and image tags.");
    }
}

void resourceRules(const PageRecord& page, const PageExtras& extras, IssueList& issues)
{
    // Small pages are let through: at 1400 bytes or fewer nothing is reported, whatever the
    // encoding.
    if (extras.htmlBytes > 1400 && !extras.compressed()) {
        issues.add("HTML not compressed", Severity::warning, "Performance",
                   "The HTML was sent without gzip, Brotli or zstd compression, so it takes longer to download.",
                   "No Content-Encoding \u00B7 " + std::to_string(extras.htmlBytes) + " bytes",
                   "Enable compression for text responses on the server or CDN.");
    }
    if (!extras.mixedContent.empty()) {
        // The evidence gives the full count but at most two addresses, so five entries read "5
        // insecure:" and then the first two. The min keeps the end iterator inside the list when
        // it holds a single entry.
        const std::vector<std::string> firstTwo(
            extras.mixedContent.begin(),
            extras.mixedContent.begin() +
                static_cast<std::ptrdiff_t>(std::min<std::size_t>(2, extras.mixedContent.size())));
        issues.add("Mixed content", Severity::warning, "Security",
                   "This HTTPS page loads files over unencrypted HTTP. Browsers block or warn about these.",
                   std::to_string(extras.mixedContent.size()) + " insecure: " + text::joined(firstTwo, ", "),
                   "Serve every referenced file over HTTPS.");
    }
    if (extras.renderBlockingScripts > 0) {
        issues.add("Render-blocking scripts", Severity::info, "Performance",
                   "Scripts in the head without async or defer must download and run before the page can render.",
                   std::to_string(extras.renderBlockingScripts) + " blocking of " + std::to_string(extras.scripts) +
                       " scripts",
                   "Add defer or async, or move non-critical scripts to the end of the body.");
    }
    if (extras.imagesWithoutSize > 0) {
        issues.add("Images without dimensions", Severity::info, "Images",
                   "Images without width and height attributes can shift the layout as they load.",
                   std::to_string(extras.imagesWithoutSize) + " of " + std::to_string(page.images.size()) + " images",
                   "Set width and height (or CSS aspect-ratio) on images.");
    }
}

void dataRules(const PageRecord& page, const PageExtras& extras, IssueList& issues)
{
    if (!extras.schemaProblems.empty()) {
        // The same clamp as for mixed content, here with three entries. The total isn't shown, so
        // further problems stay unmentioned in the finding.
        const std::vector<std::string> firstThree(
            extras.schemaProblems.begin(),
            extras.schemaProblems.begin() +
                static_cast<std::ptrdiff_t>(std::min<std::size_t>(3, extras.schemaProblems.size())));
        issues.add("Structured data problem", Severity::warning, "Structured data",
                   "Structured data is missing a property Google requires for a rich result, or isn't valid JSON.",
                   text::joined(firstThree, "; "),
                   "Fix the listed properties and validate with Google's Rich Results Test.");
    }
    if (!extras.hreflang.empty()) {
        // The loop ends at the first invalid code, so a page with ten bad values gets one finding
        // that names the first. The x-default value is let through before the validator is asked,
        // since it isn't a language code.
        for (const auto& alternate : extras.hreflang) {
            if (isXDefault(alternate) || SEOText::validHreflang(alternate.lang)) continue;
            issues.add("Invalid hreflang code", Severity::warning, "International",
                       "An hreflang value isn't a valid language or language-region code, so search engines ignore it.",
                       "hreflang=\"" + alternate.lang + "\"",
                       "Use ISO 639-1 language codes with optional ISO 3166-1 regions, such as en-GB, or x-default.");
            break;
        }
        // Checked apart from the loop above, so a page can get both findings. The enclosing test
        // for a non-empty list keeps pages without any alternates from being told to add
        // x-default.
        if (std::none_of(extras.hreflang.begin(), extras.hreflang.end(), isXDefault)) {
            issues.add("hreflang without x-default", Severity::info, "International",
                       "No x-default alternate tells search engines which page to show users whose language isn't "
                       "listed.",
                       std::to_string(extras.hreflang.size()) + " alternates",
                       "Add an x-default alternate, usually the language selector or main page.");
        }
    }
    // Both bounds must hold. Going from 49 to 100 words is reported, while 50 to 5000 or 10 to 99
    // is not. The gap between the bounds keeps short pages that gain a few words out of the
    // findings.
    if (extras.rendered && extras.rawWordCount < 50 && page.wordCount >= 100) {
        issues.add("Content needs JavaScript", Severity::info, "Rendering",
                   "Most of this page's text only appears after JavaScript runs. Search engines that don't render, "
                   "and AI crawlers, may see little.",
                   std::to_string(extras.rawWordCount) + " words in server HTML \u00B7 " +
                       std::to_string(page.wordCount) + " after rendering",
                   "Render important content on the server, or pre-render it.");
    }
}

} // namespace

// HTMLAnalyzer::issues calls this after its document gate and only when the page has extras, so
// the rules here can take both by reference without testing for them.
void extraFactRules(const PageRecord& page, const PageExtras& extras, IssueList& issues)
{
    textRules(page, extras, issues);
    resourceRules(page, extras, issues);
    dataRules(page, extras, issues);
}

} // namespace talvix::analysis
