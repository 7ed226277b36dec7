#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace talvix {

namespace detail {
struct URLBuilder;
}

// An absolute address of any scheme, kept as its text with the positions of its components, so
// that reading a component never allocates. Two URLs are equal when their texts are equal.
// Build one with `URL::parse`, or in normal form with `URLNormalizer::normalize`.
class URL {
public:
    // No address: the empty text, no scheme and no host. Records default to it.
    URL() = default;

    // An absolute address (a scheme is required). Tabs and line breaks inside the text are
    // dropped and characters that may not stand in an address are percent-encoded; letter case,
    // ports, dot segments and the fragment are kept as written. None when the text has no scheme
    // or its authority cannot be read (a port that is not a number, for instance).
    static std::optional<URL> parse(std::string_view text);
    // `reference` resolved against `base` the way a browser resolves an attribute's address (RFC
    // 3986 section 5.2, with the leniencies of `parse`): dot segments of the path removed, and
    // otherwise kept as written, escapes and fragment included, unlike `URLNormalizer::normalize`.
    // None for an empty reference or one that cannot be read.
    static std::optional<URL> resolve(std::string_view reference, const URL& base);

    const std::string& string() const { return text_; }

    std::string_view scheme() const { return view(0, schemeEnd_); }
    bool hasAuthority() const { return hasAuthority_; }
    std::string_view user() const { return view(userBegin_, userEnd_); }
    std::optional<std::string_view> password() const;
    // True when the authority names a host ("file:///x" has an authority but no host).
    bool hasHost() const;
    // As written, with the brackets of an IPv6 literal.
    std::string_view host() const { return view(hostBegin_, hostEnd_); }
    // The port the address states, or none (a default port stated explicitly still counts).
    std::optional<int> port() const;
    // Percent-encoded, as in the text.
    std::string_view path() const { return view(pathBegin_, pathEnd_); }
    // The path with every valid escape decoded to its byte.
    std::string decodedPath() const;
    // Percent-encoded, without the "?"; none when the address has no "?".
    std::optional<std::string_view> query() const;
    std::optional<std::string_view> fragment() const;

    friend bool operator==(const URL& a, const URL& b) { return a.text_ == b.text_; }
    friend std::strong_ordering operator<=>(const URL& a, const URL& b) { return a.text_ <=> b.text_; }

private:
    friend struct detail::URLBuilder;
    std::string_view view(std::uint32_t begin, std::uint32_t end) const
    {
        return std::string_view(text_).substr(begin, end - begin);
    }

    std::string text_;
    std::uint32_t schemeEnd_ = 0;
    std::uint32_t userBegin_ = 0, userEnd_ = 0;
    std::uint32_t passwordBegin_ = 0, passwordEnd_ = 0;
    std::uint32_t hostBegin_ = 0, hostEnd_ = 0;
    std::uint32_t pathBegin_ = 0, pathEnd_ = 0;
    std::uint32_t queryBegin_ = 0, queryEnd_ = 0;
    std::uint32_t fragmentBegin_ = 0;
    std::int32_t port_ = -1;
    bool hasAuthority_ = false;
    bool hasPassword_ = false;
    bool hasQuery_ = false;
    bool hasFragment_ = false;
};

} // namespace talvix

template <> struct std::hash<talvix::URL> {
    std::size_t operator()(const talvix::URL& url) const noexcept { return std::hash<std::string>{}(url.string()); }
};
