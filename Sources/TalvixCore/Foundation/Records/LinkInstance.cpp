/*
 * Gives a stored link its identity text, the short words describing its target's answer, and its
 * hash. The words come from the first test that fits, so the order of the tests decides what is
 * shown.
 */
#include "TalvixCore/Foundation/Records/LinkInstance.h"

#include "TalvixCore/Foundation/Support/Hash.h"

namespace talvix {

LinkInstance::LinkInstance(std::string source, std::string target, std::string anchor, int status, std::string error,
                           std::string final, int finalStatus)
    : source(std::move(source)), target(std::move(target)), anchor(std::move(anchor)), status(status),
      error(std::move(error)), final(std::move(final)), finalStatus(finalStatus)
{
}

std::string LinkInstance::id() const
{
    constexpr char unitSeparator = '\x1F';
    return source + unitSeparator + target + unitSeparator + anchor;
}

std::string LinkInstance::outcome() const
{
    // 301 ending at 200 reads "301 → 200"; a 301 with no known final status falls through to the
    // tests below.
    if (finalStatus > 0 && status >= 300 && status <= 399 && status != finalStatus) {
        return std::to_string(status) + " \u2192 " + std::to_string(finalStatus);
    }
    // A status of 400 or more says more than any error text.
    if (status >= 400 || (status > 0 && error.empty())) return "HTTP " + std::to_string(status);
    if (error.empty()) return "No response";
    std::string shortened = error;
    constexpr std::string_view detected = " detected";
    // Each search resumes where the last removal closed the gap, so repeated occurrences go too;
    // "Loop detected" becomes "Loop".
    for (auto at = shortened.find(detected); at != std::string::npos; at = shortened.find(detected, at)) {
        shortened.erase(at, detected.size());
    }
    return shortened;
}

} // namespace talvix

std::size_t std::hash<talvix::LinkInstance>::operator()(const talvix::LinkInstance& link) const noexcept
{
    // Unlike the id, this takes in the status, error and final fields, as equality does.
    return talvix::hashFields(link.source, link.target, link.anchor, link.status, link.error, link.final,
                              link.finalStatus);
}
