/*
 * Parses response header lines into a status code and a map from lower-case names to values, and
 * reads the announced body length from that map. Lines must arrive in order, because a
 * continuation line is added to the header named last and a status line wipes what came before it.
 * bodyWanted stands apart and uses no collected state.
 */
#include "TalvixCore/Web/HTTPClient/ResponseHead.h"

#include "TalvixCore/Foundation/Support/Text.h"

#include <charconv>

namespace talvix {

namespace {

std::string_view withoutLineEnd(std::string_view line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

std::string_view trimmedOWS(std::string_view text)
{
    const std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) return {};
    const std::size_t end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

} // namespace

bool ResponseHead::addLine(std::string_view raw)
{
    const std::string_view line = withoutLineEnd(raw);
    if (line.empty()) return true;
    if (line.starts_with("HTTP/")) {
        headers_.clear();
        lastName_.clear();
        status_ = 0;
        const std::size_t space = line.find(' ');
        if (space != std::string_view::npos) {
            // For "HTTP/1.1 404 Not Found" the three characters after the first space give 404.
            // Without readable digits from_chars leaves the 0 set above.
            const std::string_view code = line.substr(space + 1, 3);
            std::from_chars(code.data(), code.data() + code.size(), status_);
        }
        return false;
    }
    if (line.front() == ' ' || line.front() == '\t') {
        // An old-style continuation line belongs to the header before it.
        const auto previous = headers_.find(lastName_);
        // Right after a status line lastName_ is still empty, so nothing is found and the
        // continuation is dropped.
        if (previous != headers_.end()) {
            const std::string_view more = trimmedOWS(line);
            if (!more.empty()) previous->second.append(previous->second.empty() ? "" : " ").append(more);
        }
        return false;
    }
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    std::string name = text::lowercased(trimmedOWS(line.substr(0, colon)));
    const std::string_view value = trimmedOWS(line.substr(colon + 1));
    // A header sent twice keeps both values, joined as HTTP allows, so that readers that split
    // at commas (X-Robots-Tag, Link) see every directive.
    const auto [entry, inserted] = headers_.try_emplace(name, value);
    if (!inserted) entry->second.append(", ").append(value);
    lastName_ = std::move(name);
    return false;
}

std::optional<std::int64_t> ResponseHead::announcedLength() const
{
    const auto found = headers_.find("content-length");
    if (found == headers_.end()) return std::nullopt;
    std::int64_t length = 0;
    const std::string& text = found->second;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    // The whole text must be one number: "12, 12", joined from two headers, stops at the comma and
    // gives no length, as do a negative value and one too large for 64 bits.
    if (error != std::errc() || end != text.data() + text.size() || length < 0) return std::nullopt;
    return length;
}

bool ResponseHead::bodyWanted(std::string_view contentType, bool wanted)
{
    if (wanted) return true;
    if (trimmedOWS(contentType).empty()) return true;
    // Matching by substring also takes values with parameters, such as "text/html; charset=utf-8",
    // and types such as application/xhtml+xml.
    return contentType.find("html") != std::string_view::npos || contentType.find("xml") != std::string_view::npos ||
           contentType.find("text/plain") != std::string_view::npos;
}

} // namespace talvix
