#pragma once

#include "TalvixCore/Foundation/URL/URL.h"

#include <optional>
#include <string>
#include <string_view>

// The address parser shared by `URL::parse` and `URLNormalizer::normalize`. It reads a reference
// into views of its text without allocating, resolves it against a base the way browsers do for
// http and https, and writes the result either as written or in normal form.
namespace talvix::detail {

// One address reference split into views of its text (RFC 3986 section 3, with the browsers'
// leniencies for http and https: any number of slashes before the authority, "http:x" relative to
// an http base).
struct Reference {
    std::string_view scheme; // empty for a relative reference
    bool hasAuthority = false;
    std::string_view authority;
    std::string_view pathPrefix; // the part of the path taken from a base when merging
    std::string_view path;
    bool hasQuery = false;
    std::string_view query;
    bool hasFragment = false;
    std::string_view fragment;
};

// The address after resolution: scheme and authority are those of the reference or of the base.
using Resolved = Reference;

// Trims white space, line breaks and control characters from both ends.
std::string_view trimAddress(std::string_view text);

bool isSpecialScheme(std::string_view scheme);
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// Reads `text` (already trimmed) as a reference and resolves it against `base`. `scratch` holds
// a cleaned copy when the text needs one (tabs or line breaks inside, backslashes in an http
// path); the views of the result may point into it, into `text` or into the base.
std::optional<Resolved> resolveReference(std::string_view text, const URL* base, std::string& scratch);

// The address in normal form: http or https only, lower-case scheme and host, no credentials,
// no fragment, no default port, canonical escapes, no dot segments.
std::optional<URL> buildNormalized(const Resolved& parts);

// The address as written, with only the characters that may not stand in it percent-encoded.
std::optional<URL> buildAsWritten(const Resolved& parts);

enum class EscapeSet { none, path, query, fragment };

// Appends `text` to `out`. Bytes of the set (and bytes of 0x80 and above) are written as "%XX".
// With `canonical`, valid escapes are rewritten as well: unreserved characters decoded, the rest
// with upper-case hexadecimal digits.
void appendEscaped(std::string& out, std::string_view text, EscapeSet set, bool canonical);

// Percent-decodes every valid escape; other bytes stay.
std::string percentDecoded(std::string_view text);

// Removes "." and ".." segments from an absolute path; the root is never removed.
std::string withoutDotSegments(std::string_view path);
bool hasDotSegment(std::string_view path);

} // namespace talvix::detail
