/*
 * Builds URL values through the parsing helpers and reads back the components that may be absent.
 * Both parse and resolve trim the text, split it into parts and write a new text with its
 * positions. The accessors slice that text, and tell absence by a flag, or by -1 for the port.
 */
#include "TalvixCore/Foundation/URL/URL.h"

#include "TalvixCore/Foundation/URL/URLParsing.h"

namespace talvix {

std::optional<URL> URL::parse(std::string_view text)
{
    std::string scratch;
    const auto parts = detail::resolveReference(detail::trimAddress(text), nullptr, scratch);
    if (!parts) return std::nullopt;
    return detail::buildAsWritten(*parts);
}

std::optional<URL> URL::resolve(std::string_view reference, const URL& base)
{
    const auto trimmed = detail::trimAddress(reference);
    if (trimmed.empty()) return std::nullopt;
    std::string scratch;
    auto parts = detail::resolveReference(trimmed, &base, scratch);
    if (!parts) return std::nullopt;
    std::string merged = std::string(parts->pathPrefix) + std::string(parts->path);
    // The base path "/a/b" and the reference "../c" merge into "/a/../c", which becomes "/c". A
    // path without a leading slash, as in "mailto:x", is left alone.
    if (merged.starts_with('/') && detail::hasDotSegment(merged)) {
        merged = detail::withoutDotSegments(merged);
        parts->pathPrefix = {};
        parts->path = merged;
    }
    return detail::buildAsWritten(*parts);
}

std::optional<std::string_view> URL::password() const
{
    if (!hasPassword_) return std::nullopt;
    return view(passwordBegin_, passwordEnd_);
}

bool URL::hasHost() const
{
    return hasAuthority_ && hostEnd_ > hostBegin_;
}

std::optional<int> URL::port() const
{
    if (port_ < 0) return std::nullopt;
    return port_;
}

std::string URL::decodedPath() const
{
    return detail::percentDecoded(path());
}

std::optional<std::string_view> URL::query() const
{
    // An address that ends in "?" has an empty query, not none.
    if (!hasQuery_) return std::nullopt;
    return view(queryBegin_, queryEnd_);
}

std::optional<std::string_view> URL::fragment() const
{
    if (!hasFragment_) return std::nullopt;
    return std::string_view(text_).substr(fragmentBegin_);
}

} // namespace talvix
