/*
 * Turns one stored page record into the texts and addresses that the search-result and social-card
 * previews show, and cuts texts to the room they have. The constructor settles the fields in one
 * go, each from the first source that offers a value, and `host` and `breadcrumb` later work from
 * the stored `url` alone. The functions in `previews` keep no state. The two that cut text do so
 * between whole graphemes, so an accent or emoji is never split.
 */
#include "TalvixCore/Screens/Previews/PreviewInfo.h"

#include "TalvixCore/Analysis/Analyzer/SEOText.h"
#include "TalvixCore/Foundation/Formatting/Graphemes.h"
#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Foundation/URL/SiteName.h"
#include "TalvixCore/Foundation/URL/URLParsing.h"
#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

namespace talvix {

namespace {

// The order of `names` is the order of preference, and a tag present with an empty value still
// wins over the later names. The result points into `tags` and is valid only as long as that map.
const std::string* tag(const std::map<std::string, std::string>& tags, std::initializer_list<const char*> names)
{
    for (const auto* name : names)
        if (const auto found = tags.find(name); found != tags.end()) return &found->second;
    return nullptr;
}

// The site as the quit dialog and the tips name it: a port that is not the scheme's default is
// part of it, as two ports of one host are two sites.
std::string siteOrText(const std::string& url)
{
    return previews::withoutWWW(siteNameOrText(url));
}

} // namespace

namespace previews {

std::string withoutWWW(std::string_view host)
{
    // A label is whole when it starts the text or follows a dot.
    std::string result;
    std::size_t at = 0;
    while (at < host.size()) {
        if (host.substr(at, 4) == "www." && (at == 0 || host[at - 1] == '.')) {
            at += 4;
            continue;
        }
        result += host[at++];
    }
    return result;
}

std::string fitLine(std::string_view text, double size, double width)
{
    if (SEOText::pixelWidth(text, size) <= width) return std::string(text);
    const auto characters = graphemes(text);
    // The graphemes are views into `text`, so the end of the last one kept gives the byte length
    // of the prefix.
    const auto prefix = [&](std::size_t count) {
        if (count == 0) return std::string();
        const auto end = characters[count - 1].data() + characters[count - 1].size();
        return std::string(text.substr(0, std::size_t(end - text.data())));
    };
    std::size_t low = 0, high = characters.size();
    while (low < high) {
        // The answer stays within `low` to `high`. Rounding up is what ends the loop: with 3 and 4
        // left it tries 4, while rounding down would try 3 again for ever. If not even one
        // character fits, `low` stays 0 and the result is just " ...".
        const auto mid = (low + high + 1) / 2;
        if (SEOText::pixelWidth(prefix(mid) + " ...", size) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    return std::string(text::trimSpacesAndTabs(prefix(low))) + " ...";
}

std::string pillTitle(std::string_view title)
{
    const auto characters = graphemes(title);
    if (characters.size() <= 60) return std::string(title);
    // Index 59 is the 60th character, which exists because shorter titles have already returned.
    const auto end = characters[59].data() + characters[59].size();
    return std::string(text::trimSpacesAndTabs(title.substr(0, std::size_t(end - title.data())))) + "\u2026";
}

std::string imagePlaceholder(bool hasImageAddress, bool printing)
{
    if (!hasImageAddress) return "No og:image";
    return printing ? "The image didn\u2019t load" : "Loading image\u2026";
}

} // namespace previews

PreviewInfo::PreviewInfo(const PageRecord& page)
{
    // Gives `tags` a lasting empty map to refer to when the page has no extras, so the lookups
    // below find nothing and fall through.
    static const std::map<std::string, std::string> none;
    const auto& tags = page.extras ? page.extras->openGraph : none;
    url = page.finalURL.empty() ? page.url : page.finalURL;
    title = page.title;
    description = page.description;
    const auto parsed = URL::parse(url);
    if (const auto* name = tag(tags, {"og:site_name"}))
        siteName = *name;
    else
        siteName = siteOrText(url);
    const auto* tagTitle = tag(tags, {"og:title", "twitter:title"});
    ogTitle = tagTitle ? *tagTitle : page.title;
    const auto* tagDescription = tag(tags, {"og:description", "twitter:description"});
    ogDescription = tagDescription ? *tagDescription : page.description;
    if (const auto* image = tag(tags, {"og:image", "og:image:url", "twitter:image"})) {
        std::optional<URL> resolved;
        if (const auto base = URLNormalizer::normalize(page.finalURL))
            resolved = URLNormalizer::normalize(*image, *base);
        else
            resolved = URLNormalizer::normalize(*image);
        if (resolved) imageURL = resolved->string();
    }
    if (page.extras && !page.extras->favicon.empty())
        faviconURL = page.extras->favicon;
    else if (parsed)
        faviconURL = URLNormalizer::origin(*parsed) + "/favicon.ico";
    if (const auto* card = tag(tags, {"twitter:card"}))
        cardType = *card;
    else
        cardType = imageURL ? "summary_large_image" : "summary";
}

std::string PreviewInfo::host() const { return siteOrText(url); }

std::string PreviewInfo::breadcrumb() const
{
    const auto parsed = URL::parse(url);
    if (!parsed) return url;
    std::string line = parsed->scheme().empty() ? std::string(parsed->host())
                                                : std::string(parsed->scheme()) + "://" + std::string(parsed->host());
    // Another port is another site: the line names the one the result leads to.
    if (const auto port = sitePort(*parsed)) line += ":" + std::to_string(*port);
    // Splitting comes before decoding, so "a%2Fb" remains one segment instead of turning into two.
    for (const auto segment : text::splitWhere(parsed->path(), [](char32_t c) { return c == U'/'; }))
        line += " \u203A " + detail::percentDecoded(segment);
    return line;
}

} // namespace talvix
