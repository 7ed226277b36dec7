/*
 * Decides whether a typed address may be tested, whether the page's answer can be timed, and which
 * address the browser opens. `address` works on the typed text and `pageProblem` on the page after
 * its redirects; both compare the address's `ProjectInfo::key` with the project. Problems come
 * back as text to show.
 */
#include "TalvixCore/Analysis/Speed/SpeedCheckSteps.h"

#include "TalvixCore/Foundation/Records/ProjectInfo.h"
#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

namespace talvix::SpeedCheckSteps {

std::variant<URL, std::string> address(std::string_view typed, std::string_view project)
{
    const auto url = URLNormalizer::seed(text::trimWhitespace(typed));
    if (!url || !url->hasHost())
        return "Enter a page\u2019s full address, such as https://" + std::string(project) + "/.";
    if (ProjectInfo::key(url->string()) != project)
        return "Enter a page on " + std::string(project) + ". To check another website, open its project first.";
    return *url;
}

std::optional<std::string> pageProblem(const SpeedFiles::Page& page, std::string_view project)
{
    // Tested before the status, so an error answer on another website is reported as the redirect.
    if (ProjectInfo::key(page.url.string()) != project)
        return "This address redirects to another website: " + page.url.string();
    if (page.result.status > 399)
        return "The page answered HTTP " + std::to_string(page.result.status) + ", so there\u2019s nothing to time.";
    const std::string type = page.result.contentType();
    // An answer without a type passes, and so does "application/xhtml+xml", which contains "html".
    if (!type.empty() && type.find("html") == std::string::npos) {
        // The first non-empty piece before a ";", untrimmed.
        std::string shown = "a file";
        std::size_t from = 0;
        while (from <= type.size()) {
            // Without a further ";" the piece runs to the end of the text. A type of just ";" has
            // empty pieces only and leaves "a file".
            const std::size_t end = std::min(type.find(';', from), type.size());
            if (end > from) {
                shown = type.substr(from, end - from);
                break;
            }
            from = end + 1;
        }
        return "This address isn\u2019t a web page. It\u2019s " + shown + ".";
    }
    return std::nullopt;
}

URL reachable(const URL& url, const std::optional<LocalStandIn::Site>& site)
{
    if (!site || !url.hasHost() || url.host() != site->host) return url;
    // Cutting the scheme's length leaves "://" and all that follows, so the port, path and query
    // are kept.
    const auto rebuilt = URL::parse("http" + url.string().substr(url.scheme().size()));
    return rebuilt ? *rebuilt : url;
}

} // namespace talvix::SpeedCheckSteps
