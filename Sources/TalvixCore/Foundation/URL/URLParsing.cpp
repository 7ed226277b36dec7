/*
 * Splits the text of an address into parts, resolves it against a base, and writes the result as a
 * URL, either as written or in normal form. resolveReference cleans the trimmed text, cuts it up
 * with split and fills in from the base what a relative reference leaves out. buildNormalized or
 * buildAsWritten then takes the authority apart with splitAuthority and writes component by
 * component through URLBuilder, which notes each position as the text grows. The components must
 * therefore be written in the order in which they stand in an address.
 */
#include "TalvixCore/Foundation/URL/URLParsing.h"

#include "TalvixCore/Foundation/URL/HostParsing.h"
#include "TalvixCore/Foundation/URL/URLCharacters.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

namespace talvix::detail {

// Fills a URL's text and component positions while it is written, so that no address is parsed
// twice.
struct URLBuilder {
    URL url;

    std::string& text() { return url.text_; }
    std::uint32_t at() const { return static_cast<std::uint32_t>(url.text_.size()); }

    static std::string_view authorityOf(const URL& base)
    {
        if (!base.hasAuthority_) return {};
        const std::uint32_t begin = base.schemeEnd_ + 3;
        return std::string_view(base.text_).substr(begin, base.pathBegin_ - begin);
    }

    void scheme(std::string_view scheme, bool lowerCase)
    {
        for (const char c : scheme)
            text().push_back(lowerCase ? asciiLower(c) : c);
        // Taken before the colon is written, so that scheme() leaves the colon out; authorityOf
        // counts on this when it adds 3.
        url.schemeEnd_ = at();
        text().push_back(':');
    }
    void beginAuthority()
    {
        url.hasAuthority_ = true;
        text().append("//");
    }
    void user(std::string_view user, std::optional<std::string_view> password)
    {
        url.userBegin_ = at();
        text().append(user);
        url.userEnd_ = at();
        // An empty password still writes its colon and sets the flag, so "u:@h" and "u@h" stay
        // distinct.
        if (password) {
            text().push_back(':');
            url.hasPassword_ = true;
            url.passwordBegin_ = at();
            text().append(*password);
            url.passwordEnd_ = at();
        }
        text().push_back('@');
    }
    void beginHost() { url.hostBegin_ = at(); }
    void endHost() { url.hostEnd_ = at(); }
    void port(int value, std::string_view written)
    {
        // The number and its spelling are kept apart: "0080" gives a port of 80 while the text
        // keeps the zeros.
        url.port_ = value;
        text().push_back(':');
        text().append(written);
    }
    void beginPath() { url.pathBegin_ = at(); }
    void endPath() { url.pathEnd_ = at(); }
    void beginQuery()
    {
        text().push_back('?');
        url.hasQuery_ = true;
        // Read after the "?" is written, so that the query's range starts behind it.
        url.queryBegin_ = at();
    }
    void endQuery() { url.queryEnd_ = at(); }
    void beginFragment()
    {
        text().push_back('#');
        url.hasFragment_ = true;
        url.fragmentBegin_ = at();
    }
    // Leaves an empty range where the query would have stood, right after the path.
    void noQuery() { url.queryBegin_ = url.queryEnd_ = at(); }

    void lowerInPlace(std::size_t from)
    {
        for (std::size_t i = from; i < text().size(); ++i)
            text()[i] = asciiLower(text()[i]);
    }
};

namespace {

constexpr char hexDigits[] = "0123456789ABCDEF";

// The characters that mean the same escaped or plain, so that the canonical rewrite may decode
// their escapes without changing what the address says.
bool isUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

bool isAlpha(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The bytes that browsers percent-encode in each component of an http address. Bytes of 0x80
// and above are always encoded and are not listed.
using ByteTable = std::array<bool, 256>;

constexpr ByteTable makeTable(std::string_view extra, bool controls)
{
    ByteTable table{};
    // The control range stops short of the space, which is why the tables that escape a space list
    // it in `extra`.
    for (int c = 0; c < 256; ++c)
        table[c] = c >= 0x80 || (controls && (c < 0x20 || c == 0x7F));
    for (const char c : extra)
        table[static_cast<unsigned char>(c)] = true;
    return table;
}

constexpr ByteTable noneTable = makeTable("", false);
constexpr ByteTable pathTable = makeTable(" \"<>`{}", true);
constexpr ByteTable queryTable = makeTable(" \"<>'", true);
constexpr ByteTable fragmentTable = makeTable(" \"<>`", true);
// The same with "%" marked, for the canonical rewrite of escapes.
constexpr ByteTable canonicalNoneTable = makeTable("%", false);
constexpr ByteTable canonicalPathTable = makeTable(" \"<>`{}%", true);
constexpr ByteTable canonicalQueryTable = makeTable(" \"<>'%", true);
constexpr ByteTable canonicalFragmentTable = makeTable(" \"<>`%", true);

const ByteTable& tableFor(EscapeSet set, bool canonical)
{
    // The canonical tables make appendEscaped stop at each "%" to rewrite the escape; with the
    // plain ones a "%" passes through untouched.
    switch (set) {
    case EscapeSet::path:
        return canonical ? canonicalPathTable : pathTable;
    case EscapeSet::query:
        return canonical ? canonicalQueryTable : queryTable;
    case EscapeSet::fragment:
        return canonical ? canonicalFragmentTable : fragmentTable;
    case EscapeSet::none:
        break;
    }
    return canonical ? canonicalNoneTable : noneTable;
}

void appendHexEscape(std::string& out, unsigned char byte)
{
    out.push_back('%');
    // The digits come out in upper case, which gives escapes one spelling in normal form: "%c3"
    // becomes "%C3".
    out.push_back(hexDigits[byte >> 4]);
    out.push_back(hexDigits[byte & 0xF]);
}

bool isAddressSpace(unsigned char c)
{
    // Takes in every control character below the space, the zero byte included.
    return c <= 0x20;
}

// Unicode white space and line separators at `text[i]`, as a byte count (0 when none).
std::size_t unicodeSpaceLength(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    // The bytes that remain from `i` on; the tests below check it before they look ahead, so a
    // sequence cut off by the end of the text counts as no space.
    const std::size_t left = text.size() - i;
    // The UTF-8 forms of U+0085 and U+00A0.
    if (left >= 2 && byte(i) == 0xC2 && (byte(i + 1) == 0x85 || byte(i + 1) == 0xA0)) return 2;
    if (left >= 3) {
        const unsigned char a = byte(i), b = byte(i + 1), c = byte(i + 2);
        if (a == 0xE1 && b == 0x9A && c == 0x80) return 3;                                          // U+1680
        if (a == 0xE2 && b == 0x80 && (c <= 0x8A || c == 0xA8 || c == 0xA9 || c == 0xAF)) return 3; // U+2000..
        if (a == 0xE2 && b == 0x81 && c == 0x9F) return 3;                                          // U+205F
        if (a == 0xE3 && b == 0x80 && c == 0x80) return 3;                                          // U+3000
    }
    return 0;
}

// The length of a Unicode space that ends at `end` (exclusive), or 0.
std::size_t unicodeSpaceLengthBefore(std::string_view text, std::size_t end)
{
    for (std::size_t length : {std::size_t{2}, std::size_t{3}}) {
        // Tries each possible length backwards. The lengths must agree, so that the space found
        // ends exactly at `end`.
        if (end >= length && unicodeSpaceLength(text, end - length) == length) return length;
    }
    return 0;
}

// The scheme without its colon, or an empty view when the text has none. A character that may not
// stand in a scheme ends the search, so "a/b:c" has no scheme, while "host:80" reads as the scheme
// "host".
std::string_view schemeOf(std::string_view text)
{
    if (text.empty() || !isAlpha(text[0])) return {};
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ':') return text.substr(0, i);
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return {};
    }
    return {};
}

// Browsers drop tabs and line breaks anywhere in an address and read a backslash as a slash
// before the query of an http address; most links need neither, so the copy is made only then.
constexpr ByteTable cleaningMarks = makeTable("\t\n\r\\?#", false);

std::string_view cleaned(std::string_view text, bool special, std::string& scratch)
{
    // First pass: looks for a character that would have to change, and stops at the first one. A
    // backslash counts when the scheme is http or https and no "?" or "#" came before it.
    bool needsCopy = false;
    bool beforeQuery = true;
    for (const char c : text) {
        // The table also marks the bytes from 0x80 up, which need no cleaning, so they are passed
        // over here.
        if (static_cast<unsigned char>(c) >= 0x80 || !cleaningMarks[static_cast<unsigned char>(c)]) continue;
        if (c == '?' || c == '#')
            beforeQuery = false;
        else if (c != '\\' || (special && beforeQuery)) {
            needsCopy = true;
            break;
        }
    }
    // The result points into `text` or into `scratch`, and the caller tells which by comparing the
    // data pointers.
    if (!needsCopy) return text;
    scratch.clear();
    scratch.reserve(text.size());
    beforeQuery = true;
    for (const char c : text) {
        if (c == '\t' || c == '\n' || c == '\r') continue;
        if (c == '?' || c == '#') beforeQuery = false;
        scratch.push_back(c == '\\' && special && beforeQuery ? '/' : c);
    }
    return scratch;
}

// The first position of one of the delimiters, or npos. A plain loop: the library's
// find_first_of searches the set once per character.
template <char... delimiters> std::size_t findAny(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (((text[i] == delimiters) || ...)) return i;
    }
    return std::string_view::npos;
}

void splitAfterAuthority(std::string_view rest, Reference& ref)
{
    // Whichever delimiter comes first ends the path, so a "?" that follows a "#" belongs to the
    // fragment.
    const std::size_t pathEnd = findAny<'?', '#'>(rest);
    ref.path = rest.substr(0, pathEnd);
    if (pathEnd == std::string_view::npos) return;
    rest.remove_prefix(pathEnd);
    if (rest.front() == '?') {
        const std::size_t queryEnd = rest.find('#');
        ref.hasQuery = true;
        // `rest` still begins with "?", hence the 1 taken off the length: in "?a=1#t" the "#" is
        // at 4 and the query is the three characters "a=1".
        ref.query = rest.substr(1, queryEnd == std::string_view::npos ? std::string_view::npos : queryEnd - 1);
        if (queryEnd == std::string_view::npos) return;
        rest.remove_prefix(queryEnd);
    }
    // What is left begins with "#" here: either the path ended at it or the query did.
    ref.hasFragment = true;
    ref.fragment = rest.substr(1);
}

void takeAuthority(std::string_view& rest, Reference& ref)
{
    const std::size_t end = findAny<'/', '?', '#'>(rest);
    ref.hasAuthority = true;
    ref.authority = rest.substr(0, end);
    // The delimiter stays at the front of `rest`, since splitAfterAuthority needs it to tell path,
    // query and fragment apart.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
}

std::string_view withoutLeadingSlashes(std::string_view text)
{
    const std::size_t first = text.find_first_not_of('/');
    // A text of slashes alone gives an empty view.
    return text.substr(first == std::string_view::npos ? text.size() : first);
}

Reference split(std::string_view text, std::string_view scheme, bool special, const URL* base)
{
    Reference ref;
    ref.scheme = text.substr(0, scheme.size());
    // The extra 1 skips the colon, which `scheme` does not contain.
    std::string_view rest = ref.scheme.empty() ? text : text.substr(ref.scheme.size() + 1);
    if (!ref.scheme.empty() && special) {
        // "http:page" next to an http base is a relative link for a browser; anywhere else the
        // slashes after the scheme, however many, lead to the host.
        if (base && equalsIgnoringCase(ref.scheme, base->scheme()) && !rest.starts_with("//")) {
            ref.scheme = {};
        } else {
            rest = withoutLeadingSlashes(rest);
            takeAuthority(rest, ref);
        }
    } else if (rest.starts_with("//")) {
        rest = special ? withoutLeadingSlashes(rest) : rest.substr(2);
        takeAuthority(rest, ref);
    }
    splitAfterAuthority(rest, ref);
    return ref;
}

// The pieces of an authority as views into its text. `password` tells an empty password from none,
// and `port` has a meaning only while `hasPort` is set.
struct Authority {
    bool hasUserinfo = false;
    std::string_view user;
    std::optional<std::string_view> password;
    std::string_view host;
    bool hasPort = false;
    int port = 0;
    std::string_view portText;
};

std::optional<Authority> splitAuthority(std::string_view authority)
{
    Authority parts;
    // The last "@" ends the user part, so earlier ones belong to it, and the first colon within it
    // starts the password: "u:p:q@h:81" gives the user "u", the password "p:q", the host "h" and
    // the port 81.
    const std::size_t at = authority.rfind('@');
    if (at != std::string_view::npos) {
        parts.hasUserinfo = true;
        const std::string_view userinfo = authority.substr(0, at);
        const std::size_t colon = userinfo.find(':');
        parts.user = userinfo.substr(0, colon);
        if (colon != std::string_view::npos) parts.password = userinfo.substr(colon + 1);
        authority.remove_prefix(at + 1);
    }
    std::size_t portColon;
    // The colons inside an IPv6 literal must not be taken for the port's, so the search starts
    // behind the closing bracket, where nothing but a colon or the end may follow.
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        portColon = close + 1;
        if (portColon < authority.size() && authority[portColon] != ':') return std::nullopt;
    } else {
        portColon = authority.find(':');
    }
    parts.host = authority.substr(0, portColon);
    // False both when no colon was found (npos) and when the bracket closes the authority.
    if (portColon < authority.size()) {
        parts.portText = authority.substr(portColon + 1);
        // A colon with nothing behind it is accepted and leaves `hasPort` false.
        if (!parts.portText.empty()) {
            if (!std::all_of(parts.portText.begin(), parts.portText.end(), isDigit)) return std::nullopt;
            // Leading zeros do not count towards the length, so "000080" is port 80; a port of
            // zeros alone is kept as one "0".
            const std::size_t firstNonZero = parts.portText.find_first_not_of('0');
            const std::string_view digits =
                firstNonZero == std::string_view::npos ? std::string_view("0") : parts.portText.substr(firstNonZero);
            // Five digits at most keep the conversion within an int, so its result needs no check;
            // the limit of 65535 then refuses a value such as 70000.
            if (digits.size() > 5) return std::nullopt;
            std::from_chars(digits.data(), digits.data() + digits.size(), parts.port);
            if (parts.port > 65535) return std::nullopt;
            parts.hasPort = true;
        }
    }
    return parts;
}

void appendPathOf(std::string& out, const Resolved& parts, bool canonical)
{
    // Escaping the two halves apart cannot cut an escape in two, because a prefix that is not
    // empty ends in a slash.
    appendEscaped(out, parts.pathPrefix, EscapeSet::path, canonical);
    appendEscaped(out, parts.path, EscapeSet::path, canonical);
}

} // namespace

bool isSpecialScheme(std::string_view scheme)
{
    return equalsIgnoringCase(scheme, "http") || equalsIgnoringCase(scheme, "https");
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    }
    return true;
}

std::string_view trimAddress(std::string_view text)
{
    std::size_t begin = 0, end = text.size();
    while (begin < end) {
        if (isAddressSpace(static_cast<unsigned char>(text[begin]))) {
            ++begin;
        } else if (const std::size_t length = unicodeSpaceLength(text, begin)) {
            begin += length;
        } else {
            break;
        }
    }
    while (end > begin) {
        if (isAddressSpace(static_cast<unsigned char>(text[end - 1]))) {
            --end;
        } else if (const std::size_t length = unicodeSpaceLengthBefore(text.substr(begin), end - begin)) {
            end -= length;
        } else {
            break;
        }
    }
    // Empty when the text held nothing but spaces.
    return text.substr(begin, end - begin);
}

std::optional<Resolved> resolveReference(std::string_view text, const URL* base, std::string& scratch)
{
    const std::string_view scheme = schemeOf(text);
    // A reference without a scheme follows the rules of its base, so a backslash in a link on an
    // http page reads as a slash.
    const bool special = scheme.empty() ? (base && isSpecialScheme(base->scheme())) : isSpecialScheme(scheme);
    const std::string_view clean = cleaned(text, special, scratch);
    // A tab or line break inside the scheme only reveals it once dropped.
    Reference ref = split(clean, clean.data() == text.data() ? scheme : schemeOf(clean), special, base);
    // A reference that kept its scheme stands by itself and takes nothing from the base.
    if (!ref.scheme.empty()) return ref;
    if (!base) return std::nullopt;

    Resolved target;
    target.scheme = base->scheme();
    // The fragment comes from the reference in every case below; the base's is never inherited.
    target.hasFragment = ref.hasFragment;
    target.fragment = ref.fragment;
    // The steps from here on go from the reference that states most to the one that states least:
    // with its own authority, it takes just the scheme from the base.
    if (ref.hasAuthority) {
        target.hasAuthority = true;
        target.authority = ref.authority;
        target.path = ref.path;
        target.hasQuery = ref.hasQuery;
        target.query = ref.query;
        return target;
    }
    target.hasAuthority = base->hasAuthority();
    target.authority = URLBuilder::authorityOf(*base);
    // "?q" keeps the base's path and replaces its query, while "#f" keeps both.
    if (ref.path.empty()) {
        target.path = base->path();
        target.hasQuery = ref.hasQuery || base->query().has_value();
        target.query = ref.hasQuery ? ref.query : base->query().value_or(std::string_view{});
        return target;
    }
    target.hasQuery = ref.hasQuery;
    target.query = ref.query;
    if (ref.path.front() == '/') {
        target.path = ref.path;
    } else if (target.hasAuthority && base->path().empty()) {
        target.pathPrefix = "/";
        target.path = ref.path;
    } else {
        const std::string_view basePath = base->path();
        // The base's path up to and including its last slash: "/a/b" with the reference "c" gives
        // "/a/" and "c". Dot segments are still in place and are left to the callers.
        const std::size_t slash = basePath.rfind('/');
        target.pathPrefix = slash == std::string_view::npos ? std::string_view{} : basePath.substr(0, slash + 1);
        target.path = ref.path;
    }
    return target;
}

std::optional<URL> buildNormalized(const Resolved& parts)
{
    // Normal form exists for http and https alone, and needs an authority.
    const bool https = equalsIgnoringCase(parts.scheme, "https");
    if (!https && !equalsIgnoringCase(parts.scheme, "http")) return std::nullopt;
    if (!parts.hasAuthority) return std::nullopt;
    const auto authority = splitAuthority(parts.authority);
    if (!authority) return std::nullopt;
    if (!authority->user.empty() || (authority->password && !authority->password->empty())) return std::nullopt;

    URLBuilder builder;
    std::string& out = builder.text();
    out.reserve(parts.scheme.size() + parts.authority.size() + parts.pathPrefix.size() + parts.path.size() +
                parts.query.size() + 8);
    builder.scheme(parts.scheme, true);
    builder.beginAuthority();
    builder.beginHost();
    // The host is checked and rewritten straight into the URL's text; a failure drops the whole
    // builder, so no half-written address gets out.
    if (!appendHost(out, authority->host)) return std::nullopt;
    builder.endHost();
    // The default port is left out, and another is written from its number, so ":0081" becomes
    // ":81".
    if (authority->hasPort && authority->port != (https ? 443 : 80)) {
        char digits[8];
        const auto end = std::to_chars(digits, digits + sizeof digits, authority->port).ptr;
        builder.port(authority->port, std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }
    builder.beginPath();
    const std::size_t pathStart = out.size();
    if (parts.pathPrefix.empty() && parts.path.empty()) {
        out.push_back('/');
    } else {
        appendPathOf(out, parts, true);
    }
    // Looked for after the escapes are rewritten, since decoding can bring dots to light:
    // "/a/%2E%2E/b" first becomes "/a/../b" and then "/b".
    if (hasDotSegment(std::string_view(out).substr(pathStart))) {
        // The new path is a string of its own, made before the text it is read from is cut back.
        std::string path = withoutDotSegments(std::string_view(out).substr(pathStart));
        out.resize(pathStart);
        out.append(path);
    }
    builder.endPath();
    if (parts.hasQuery) {
        builder.beginQuery();
        appendEscaped(out, parts.query, EscapeSet::query, true);
        builder.endQuery();
    } else {
        builder.noQuery();
    }
    // The fragment is not written, so addresses that differ in it alone share one normal form. The
    // move is spelled out because a member of a local is not moved by a plain return.
    return std::move(builder.url);
}

std::optional<URL> buildAsWritten(const Resolved& parts)
{
    if (parts.scheme.empty()) return std::nullopt;
    URLBuilder builder;
    std::string& out = builder.text();
    builder.scheme(parts.scheme, false);
    if (parts.hasAuthority) {
        const auto authority = splitAuthority(parts.authority);
        if (!authority) return std::nullopt;
        builder.beginAuthority();
        if (authority->hasUserinfo) builder.user(authority->user, authority->password);
        builder.beginHost();
        // Copied without appendHost: neither its form nor its validity is looked at here.
        out.append(authority->host);
        builder.endHost();
        // A port that is a bare colon keeps the colon in the text, while port() still answers
        // none.
        if (authority->hasPort)
            builder.port(authority->port, authority->portText);
        else if (parts.authority.ends_with(':'))
            out.push_back(':');
    }
    builder.beginPath();
    // No slash is supplied for an empty path and dot segments stay; URL::resolve removes them
    // before it calls this.
    appendPathOf(out, parts, false);
    builder.endPath();
    if (parts.hasQuery) {
        builder.beginQuery();
        appendEscaped(out, parts.query, EscapeSet::query, false);
        builder.endQuery();
    } else {
        builder.noQuery();
    }
    if (parts.hasFragment) {
        builder.beginFragment();
        appendEscaped(out, parts.fragment, EscapeSet::fragment, false);
    }
    return std::move(builder.url);
}

void appendEscaped(std::string& out, std::string_view text, EscapeSet set, bool canonical)
{
    const ByteTable& table = tableFor(set, canonical);
    const std::size_t n = text.size();
    // Start of the stretch not yet copied. Characters that need no change are appended in whole
    // runs, which the loop breaks off at each marked byte.
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!table[c]) continue;
        out.append(text.data() + runStart, i - runStart);
        if (c == '%') {
            // The length test comes first and makes `high` negative when two characters do not
            // follow, which also keeps the next line from reading past the end.
            const int high = i + 2 < n ? hexValue(text[i + 1]) : -1;
            const int low = high >= 0 ? hexValue(text[i + 2]) : -1;
            if (low < 0) {
                // A "%" that begins no valid escape is kept as it is, and the characters after it
                // are looked at in their own right.
                out.push_back('%');
            } else {
                const auto value = static_cast<unsigned char>(high * 16 + low);
                // "%41" becomes "A", while "%2f" becomes "%2F": a decoded slash would split a path
                // segment in two.
                if (isUnreserved(value))
                    out.push_back(static_cast<char>(value));
                else
                    appendHexEscape(out, value);
                i += 2;
            }
        } else {
            appendHexEscape(out, c);
        }
        runStart = i + 1;
    }
    // The run after the last marked byte, or the whole text when there was none.
    out.append(text.data() + runStart, n - runStart);
}

std::string percentDecoded(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Decodes in a single pass, so "%2541" gives "%41" and not "A". An incomplete or invalid
        // escape is copied as it stands.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

bool hasDotSegment(std::string_view path)
{
    const std::size_t n = path.size();
    for (std::size_t i = path.find('.'); i != std::string_view::npos; i = path.find('.', i + 1)) {
        // A dot counts only at the start of a segment, so "a.html" is passed over.
        if (i > 0 && path[i - 1] != '/') continue;
        std::size_t end = i + 1;
        if (end < n && path[end] == '.') ++end;
        // One or two dots must fill the whole segment: "/.." and "/./a" match, ".hidden" and
        // "/..." do not.
        if (end == n || path[end] == '/') return true;
    }
    return false;
}

std::string withoutDotSegments(std::string_view path)
{
    // The segments kept so far. For a path with a leading slash the first is the empty piece
    // before it, which puts that slash back when the pieces are joined.
    std::vector<std::string_view> output;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        const std::string_view piece =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (piece == "..") {
            // The first piece is never removed, so ".." cannot climb above the root: "/../a" gives
            // "/a".
            if (output.size() >= 2) output.pop_back();
        } else if (piece != ".") {
            output.push_back(piece);
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    std::string result;
    result.reserve(path.size());
    for (std::size_t i = 0; i < output.size(); ++i) {
        if (i > 0) result.push_back('/');
        result.append(output[i]);
    }
    // A dot segment at the end stands for a directory, so its slash has to be put back: "/a/b/.."
    // leaves the pieces "" and "a" and gives "/a/".
    if (path.ends_with("/.") || path.ends_with("/..")) result.push_back('/');
    if (result.empty()) result.push_back('/');
    return result;
}

} // namespace talvix::detail
