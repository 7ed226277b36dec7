#include <gtest/gtest.h>

#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

#include <optional>
#include <tuple>
#include <string>

namespace talvix {
namespace {

using URLNormalizer::normalize;

std::string normalized(std::string_view text)
{
    const auto url = normalize(text);
    return url ? url->string() : "<none>";
}

std::string resolved(std::string_view reference, std::string_view base)
{
    const auto baseURL = URL::parse(base);
    if (!baseURL) return "<no base>";
    const auto url = normalize(reference, *baseURL);
    return url ? url->string() : "<none>";
}

URL url(std::string_view text)
{
    return URL::parse(text).value();
}

struct Case {
    const char* input;
    const char* expected;
};

TEST(URLNormalizerTest, NormalFormOfAbsoluteAddresses)
{
    const Case cases[] = {
        {"  https://example.com/a \n", "https://example.com/a"},
        {" \t\r\n ", "<none>"},
        {"", "<none>"},
        {"HTTPS://EXAMPLE.COM/Path/CASE", "https://example.com/Path/CASE"},
        {"https://user@example.com/", "<none>"},
        {"https://user:secret@example.com/", "<none>"},
        {"https://example.com/a#section", "https://example.com/a"},
        {"https://example.com/a#", "https://example.com/a"},
        {"https://example.com/a?", "https://example.com/a?"},
        {"https://example.com:443/", "https://example.com/"},
        {"http://example.com:80/", "http://example.com/"},
        {"https://example.com:80/", "https://example.com:80/"},
        {"http://example.com:8080/", "http://example.com:8080/"},
        {"https://example.com:8080/", "https://example.com:8080/"},
        {"https://example.com", "https://example.com/"},
        {"https://example.com?q=1", "https://example.com/?q=1"},
        {"https://example.com/a/./b/../c", "https://example.com/a/c"},
        {"https://example.com/a/b/.", "https://example.com/a/b/"},
        {"https://example.com/a/b/..", "https://example.com/a/"},
        {"https://example.com/..", "https://example.com/"},
        {"https://example.com/../..", "https://example.com/"},
        {"https://example.com/a/%2e%2e/b", "https://example.com/b"},
        {"https://example.com/a//b/", "https://example.com/a//b/"},
        {"https://example.com/%7euser", "https://example.com/~user"},
        {"https://example.com/a%2fb", "https://example.com/a%2Fb"},
        {"https://example.com/a%2Fb", "https://example.com/a%2Fb"},
        {"https://example.com/?x=%41&y=%3d", "https://example.com/?x=A&y=%3D"},
        {"https://example.com/?b=2&a=1&a=1", "https://example.com/?b=2&a=1&a=1"},
        {"https://example.com/100%", "https://example.com/100%"},
        {"https://example.com/caf\xC3\xA9", "https://example.com/caf%C3%A9"},
        {"https://example.com/a b", "https://example.com/a%20b"},
        {"https://example.com/a\nb", "https://example.com/ab"},
        {"https://example.com\\a\\b?c\\d", "https://example.com/a/b?c\\d"},
        {"https:example.com/a", "https://example.com/a"},
        {"https:///example.com/a", "https://example.com/a"},
        {"https://EXAMPLE.com.:443/", "https://example.com./"},
        {"https://ex%41mple.com/", "https://example.com/"},
        {"https://b\xC3\xBC"
         "cher.example/",
         "https://xn--bcher-kva.example/"},
        {"https://[2001:DB8::1]:443/", "https://[2001:db8::1]/"},
        {"https://exa mple.com/", "<none>"},
        {"https://example.com:99999/", "<none>"},
        {"https://example.com:8a/", "<none>"},
        {"https://example.com:/", "https://example.com/"},
        {"https://", "<none>"},
        {"mailto:someone@example.com", "<none>"},
        {"javascript:void(0)", "<none>"},
        {"tel:+123", "<none>"},
        {"data:text/plain,hi", "<none>"},
        {"ftp://example.com/file", "<none>"},
        {"/relative/without/base", "<none>"},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(normalized(input), expected) << input;
}

TEST(URLNormalizerTest, HostsAreReadAsBrowsersReadThem)
{
    const Case cases[] = {
        // IPv4 in its other written forms, and names that end in a number but are no address.
        {"http://192.0x00A80001/", "http://192.168.0.1/"},
        {"http://2130706433/", "http://127.0.0.1/"},
        {"http://0x7f.1/", "http://127.0.0.1/"},
        {"http://0177.0.0.1/", "http://127.0.0.1/"},
        {"http://127.1/", "http://127.0.0.1/"},
        {"http://1.2.3.4./", "http://1.2.3.4/"},
        {"http://0x/", "http://0.0.0.0/"},
        {"http://4294967295/", "http://255.255.255.255/"},
        {"http://%30%78%63%30%2e%30%32%35%30.01/", "http://192.168.0.1/"},
        {"http://\xEF\xBC\x90\xEF\xBC\xB8\xEF\xBD\x83\xEF\xBC\x90\xEF\xBC\x8E\xEF\xBC\x90\xEF\xBC\x92\xEF\xBC\x95"
         "\xEF\xBC\x90\xEF\xBC\x8E\xEF\xBC\x90\xEF\xBC\x91/",
         "http://192.168.0.1/"},
        {"http://4294967296/", "<none>"},
        {"http://1.2.3.08/", "<none>"},
        {"http://256.256.256.256/", "<none>"},
        {"http://1.2.3.4.5/", "<none>"},
        {"http://foo.0x4/", "<none>"},
        {"http://foo.09/", "<none>"},
        {"http://09.example/", "http://09.example/"},
        {"http://1.2.3.4x/", "http://1.2.3.4x/"},
        // IPv6 validated and written in its shortest form.
        {"http://[1:0::]/", "http://[1::]/"},
        {"http://[0:0:0:0:0:0:0:1]/", "http://[::1]/"},
        {"http://[2001:DB8:0:0:1:0:0:1]/", "http://[2001:db8::1:0:0:1]/"},
        {"http://[1:0:0:2::3:0]/", "http://[1::2:0:0:3:0]/"},
        {"http://[::127.0.0.1]/", "http://[::7f00:1]/"},
        {"http://[::1.]/", "<none>"},
        {"http://[0::0::0]/", "<none>"},
        {"http://[:]/", "<none>"},
        {"http://[::1.2.3.]/", "<none>"},
        {"http://[::1.2.3.4.5]/", "<none>"},
        {"http://[::01.2.3.4]/", "<none>"},
        {"http://[1:2:3:4:5:6:7:8:9]/", "<none>"},
        {"http://[g::1]/", "<none>"},
        // Names through UTS #46, ASCII ones with an "xn--" label included.
        {"http://XN--BCHER-KVA.example/", "http://xn--bcher-kva.example/"},
        {"http://\xF0\x9F\x92\xA9.example/", "http://xn--ls8h.example/"},
        {"http://xn--ls8h.example/", "http://xn--ls8h.example/"},
        {"http://xn--a.example/", "<none>"},
        {"http://xn--/", "<none>"},
        {"http://-x-.example/", "http://-x-.example/"},
        {"http://a..b/", "http://a..b/"},
        {"http://a%25b/", "<none>"},
        {"http://a^b/", "<none>"},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(normalized(input), expected) << input;
}

TEST(URLNormalizerTest, RelativeReferencesResolveAgainstTheBase)
{
    const char* base = "https://example.com/dir/page?old=1#top";
    const Case cases[] = {
        {"../x", "https://example.com/x"},
        {"x", "https://example.com/dir/x"},
        {"/x", "https://example.com/x"},
        {"//otherhost/x", "https://otherhost/x"},
        {"?q", "https://example.com/dir/page?q"},
        {"", "<none>"},
        {"#frag", "https://example.com/dir/page?old=1"},
        {"./", "https://example.com/dir/"},
        {"../../../../x", "https://example.com/x"},
        {"http:other", "http://other/"},
        {"https:other", "https://example.com/dir/other"},
        {"http://Other.example:80/y", "http://other.example/y"},
        {"\\x", "https://example.com/x"},
        {" x y ", "https://example.com/dir/x%20y"},
        {"mailto:a@example.com", "<none>"},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(resolved(input, base), expected) << input;
    EXPECT_EQ(resolved("a", "https://example.com"), "https://example.com/a");
    EXPECT_EQ(resolved("a", "mailto:x@example.com"), "<none>");
}

TEST(URLNormalizerTest, NormalFormIsStable)
{
    for (const char* text :
         {"https://example.com/a%2fb?x=%41%20y", "https://example.com/a b/%zz?%", "http://h:81/./a/"}) {
        const auto once = normalize(text);
        ASSERT_TRUE(once) << text;
        EXPECT_EQ(normalized(once->string()), once->string());
    }
}

TEST(URLNormalizerTest, NormalFormComponents)
{
    const auto address = normalize("HTTP://Example.com:8080/a%20b/c?x=1#f").value();
    EXPECT_EQ(address.scheme(), "http");
    EXPECT_EQ(address.host(), "example.com");
    EXPECT_EQ(address.port(), 8080);
    EXPECT_EQ(address.path(), "/a%20b/c");
    EXPECT_EQ(address.decodedPath(), "/a b/c");
    EXPECT_EQ(address.query(), "x=1");
    EXPECT_EQ(address.fragment(), std::nullopt);
    EXPECT_EQ(normalize("https://example.com/").value().query(), std::nullopt);
    EXPECT_EQ(normalize("https://example.com/?").value().query(), "");
}

TEST(URLNormalizerTest, SeedAddsHTTPSToABareHost)
{
    const Case cases[] = {
        {"example.com/path", "https://example.com/path"},
        {"example.com", "https://example.com/"},
        {"http://example.com/a", "http://example.com/a"},
        {"  example.com \n", "https://example.com/"},
        {"ftp://example.com", "<none>"},
        {"", "<none>"},
        // A host and its port name no scheme; a text that names one is taken at its word.
        {"localhost:8080/x", "https://localhost:8080/x"},
        {"127.0.0.1:8741", "https://127.0.0.1:8741/"},
        {"example.com:8443?q", "https://example.com:8443/?q"},
        {"HTTPS://Example.com", "https://example.com/"},
        {"htp:/x", "<none>"},
        {"htp://x", "<none>"},
        {"http:/x", "<none>"},
        {"http:x", "<none>"},
        {"http://", "<none>"},
        {"mailto:someone@example.com", "<none>"},
        {"javascript:alert(1)", "<none>"},
        {"example.com/?next=http://other.example/", "https://example.com/?next=http://other.example/"},
    };
    for (const auto& [input, expected] : cases) {
        const auto url = URLNormalizer::seed(input);
        EXPECT_EQ(url ? url->string() : "<none>", expected) << input;
    }
}

TEST(URLNormalizerTest, ARefusedStartSaysWhyAndTheFieldKnowsWhetherASchemeIsTyped)
{
    const std::vector<std::tuple<std::string, std::optional<std::string>, bool>> cases = {
        {"example.com", std::nullopt, false},
        {"localhost:8080", std::nullopt, false},
        {"https://example.com", std::nullopt, true},
        {"htp:/x", "htp: is not http: or https:", true},
        {"Ftp://x", "Ftp: is not http: or https:", true},
        {"HTTP:/x", "HTTP: needs two slashes, as in http://example.com", true},
        {"https:example.com", "https: needs two slashes, as in https://example.com", true},
        {"http://", "No site name after http://", true},
        {"https://user@example.com/", "No web address can be read from it", true},
        {"exa mple.com", "No web address can be read from it", false},
        {"\xE2\x80\x9Chttps://q.test/\xE2\x80\x9D", "No web address can be read from it", true},
        {"   ", "Nothing was typed", false},
    };
    for (const auto& [typed, refusal, scheme] : cases) {
        EXPECT_EQ(URLNormalizer::seedRefusal(typed), refusal) << typed;
        EXPECT_EQ(URLNormalizer::seed(typed).has_value(), !refusal.has_value()) << typed;
        EXPECT_EQ(URLNormalizer::namesScheme(typed), scheme) << typed;
    }
}

TEST(URLNormalizerTest, SeedRefusesAddressesNoCrawlCouldFetch)
{
    const std::string label63(63, 'a');
    // Three labels of 63 octets and one of 61 with their dots: 253 octets.
    const std::string name253 =
        label63 + "." + std::string(63, 'b') + "." + std::string(63, 'c') + "." + std::string(61, 'd');
    std::string repeated = "example.com";
    for (int i = 0; i < 6; ++i)
        repeated += "/a";
    std::string query = "example.com/?";
    for (int i = 0; i < 17; ++i)
        query += (i ? "&p" : "p") + std::to_string(i) + "=1";
    struct Entry {
        std::string typed;
        bool accepted;
    };
    const Entry entries[] = {
        {label63 + ".com", true},
        {label63 + "a.com", false},
        {std::string(5000, 'a') + ".com", false},
        {name253, true},
        {name253 + ".", true},
        {name253 + "d", false},
        {repeated, true},
        {repeated + "/a", false},
        {"example.com/" + std::string(4090, 'p'), false},
        {query, false},
        {"2130706433", true},
        {"1.2.3.08", false},
        {"http://[::1]:8080/", true},
    };
    for (const auto& [typed, accepted] : entries)
        EXPECT_EQ(URLNormalizer::seed(typed).has_value(), accepted) << typed.substr(0, 80);
    EXPECT_EQ(URLNormalizer::seed("2130706433")->string(), "https://127.0.0.1/");
}

TEST(URLNormalizerTest, OriginStatesThePortOnlyWhenTheAddressDoes)
{
    EXPECT_EQ(URLNormalizer::origin(url("https://example.com/a?b")), "https://example.com");
    EXPECT_EQ(URLNormalizer::origin(url("http://example.com:8080/a")), "http://example.com:8080");
    EXPECT_EQ(URLNormalizer::origin(url("https://example.com:443/")), "https://example.com:443");
    EXPECT_EQ(URLNormalizer::origin(url("mailto:a@example.com")), "");
}

TEST(URLNormalizerTest, SameSiteAndScope)
{
    struct ScopeCase {
        const char* address;
        const char* start;
        bool subdomains;
        bool expected;
    };
    const ScopeCase cases[] = {
        {"http://example.com/a", "https://example.com/", false, true},
        {"https://example.com:8080/", "https://example.com/", false, false},
        {"https://EXAMPLE.com/", "https://example.com/", false, true},
        {"https://blog.example.com/", "https://example.com/", false, false},
        {"https://blog.example.com/", "https://example.com/", true, true},
        {"https://a.b.example.com/", "https://www.example.com/", true, true},
        {"https://example.com/", "https://www.example.com/", true, true},
        {"https://www.example.com/", "https://www.example.com/", true, true},
        {"https://badexample.com/", "https://example.com/", true, false},
        {"https://blog.example.com:8443/", "https://example.com/", true, false},
        {"https://other.org/", "https://example.com/", true, false},
    };
    for (const auto& [address, start, subdomains, expected] : cases) {
        EXPECT_EQ(URLNormalizer::inScope(url(address), url(start), subdomains), expected) << address << " " << start;
    }
    EXPECT_TRUE(URLNormalizer::sameSite(url("mailto:a"), url("tel:1")));
    EXPECT_FALSE(URLNormalizer::sameSite(url("mailto:a"), url("https://example.com/")));
    EXPECT_TRUE(URLNormalizer::sameSite(url("https://example.com:0/"), url("https://example.com/")));
}

TEST(URLNormalizerTest, TrapReasonsAtTheirBoundaries)
{
    const std::string origin = "https://example.com/";
    const auto reason = [](const std::string& text) { return URLNormalizer::trapReason(url(text)); };
    const auto segments = [](int count, const std::string& prefix) {
        std::string path;
        for (int i = 0; i < count; ++i)
            path += prefix + std::to_string(i) + "/";
        return path;
    };
    const auto repeated = [](int count) {
        std::string path;
        for (int i = 0; i < count; ++i)
            path += "same/other" + std::to_string(i) + "/";
        return path;
    };
    const auto query = [](int items) {
        std::string text = "?";
        for (int i = 0; i < items; ++i)
            text += (i ? "&p" : "p") + std::to_string(i) + "=1";
        return text;
    };

    EXPECT_EQ(reason(origin + std::string(4096 - origin.size(), 'a')), std::nullopt);
    EXPECT_EQ(reason(origin + std::string(4097 - origin.size(), 'a')), "URL exceeds the 4 KB trap safeguard.");
    EXPECT_EQ(reason(origin + segments(60, "s")), std::nullopt);
    EXPECT_EQ(reason(origin + segments(61, "s")), "More than 60 path segments; possible crawler trap.");
    EXPECT_EQ(reason(origin + "a//b//" + segments(58, "s")), std::nullopt); // empty pieces do not count
    EXPECT_EQ(reason(origin + repeated(6)), std::nullopt);
    EXPECT_EQ(reason(origin + repeated(7)), "Repeated path segment; possible crawler trap.");
    EXPECT_EQ(reason(origin + "Same/same/SAME/same/same/same/same/same/"), std::nullopt);
    EXPECT_EQ(reason(origin + query(16)), std::nullopt);
    EXPECT_EQ(reason(origin + query(17)), "More than 16 query parameters; possible crawler trap.");
    EXPECT_EQ(reason(origin + segments(200, "long-segment-name")), "URL exceeds the 4 KB trap safeguard.");
}

TEST(URLNormalizerTest, CanonicalOctets)
{
    const Case cases[] = {
        {"", ""},
        {"/%7euser", "/~user"},
        {"/%7Euser", "/~user"},
        {"/a%2fb", "/a%2Fb"},
        {"/%c3%a9", "/%C3%A9"},
        {"/\xC3\xA9", "/%C3%A9"},
        {"/100%", "/100%"},
        {"/100%4", "/100%4"},
        {"/%zz", "/%zz"},
        {"/a b?c=d&e+f:g", "/a b?c=d&e+f:g"},
        {"/*.pdf$", "/*.pdf$"},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(URLNormalizer::canonicalOctets(input), expected) << input;
}

TEST(URLTest, ParseKeepsTheAddressAsWritten)
{
    const auto address = url("HTTP://User:Pw@Example.com:0443/a/../b?q#Frag");
    EXPECT_EQ(address.string(), "HTTP://User:Pw@Example.com:0443/a/../b?q#Frag");
    EXPECT_EQ(address.scheme(), "HTTP");
    EXPECT_EQ(address.user(), "User");
    EXPECT_EQ(address.password(), "Pw");
    EXPECT_EQ(address.host(), "Example.com");
    EXPECT_EQ(address.port(), 443);
    EXPECT_EQ(address.path(), "/a/../b");
    EXPECT_EQ(address.query(), "q");
    EXPECT_EQ(address.fragment(), "Frag");

    const auto mail = url("mailto:someone@example.com");
    EXPECT_FALSE(mail.hasHost());
    EXPECT_EQ(mail.path(), "someone@example.com");
    EXPECT_FALSE(url("file:///tmp/x").hasHost());
    EXPECT_EQ(URL::parse("no scheme here"), std::nullopt);
    EXPECT_EQ(URL::parse("https://example.com:port/"), std::nullopt);
}

} // namespace
} // namespace talvix
