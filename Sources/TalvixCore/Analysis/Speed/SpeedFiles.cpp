/*
 * Fetches a page along its redirects, then fetches the files its reading names and works out how
 * each is sent: size, compression, cache lifetime and possible savings. The final address and
 * answer from `page` are what `inspect` takes; it describes the page, picks the files and shares
 * them among a few worker threads. A worker follows a file's redirects in `check` and leaves the
 * measuring to `describe`. A file whose fetch throws is still listed, with the figures from the
 * reading.
 */
#include "TalvixCore/Analysis/Speed/SpeedFiles.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <mutex>
#include <thread>
#include <unordered_set>

#include <zlib.h>

#include "TalvixCore/Analysis/Speed/HTTPDate.h"
#include "TalvixCore/Foundation/Records/ProjectInfo.h"
#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Web/HTTPClient/HTTPClient.h"
#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

namespace talvix {

namespace {
constexpr double pageTimeout = 30;
constexpr std::size_t pageLimit = 4 * 1024 * 1024;
constexpr std::size_t mostPageRedirects = 10;
constexpr double fileTimeout = 20;
constexpr std::size_t fileLimit = 6 * 1024 * 1024;
constexpr int mostFileRedirects = 4;
constexpr std::size_t mostFiles = 200;
constexpr int workers = 6;
constexpr std::size_t smallestZipped = 1400;
constexpr int zipLevel = 5;

constexpr std::array<std::string_view, 4> checkedTypes{"css", "script", "img", "link"};
constexpr std::array<std::string_view, 14> staticExtensions{"css",  "js",   "mjs", "png", "jpg",   "jpeg", "gif",
                                                            "webp", "avif", "svg", "woff", "woff2", "ttf", "otf"};
constexpr std::array<std::string_view, 5> textLikeTypes{"text/", "javascript", "json", "xml", "svg"};

bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

template <std::size_t N> bool oneOf(std::string_view value, const std::array<std::string_view, N>& values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

std::string lowered(std::optional<std::string_view> value)
{
    return value ? text::lowercased(*value) : std::string();
}

// Any 3xx with headers counts, even 304. Both callers treat one without a usable target as the
// final answer.
bool isRedirect(const HTTPResult& result)
{
    return result.status >= 300 && result.status <= 399 && !result.headers.empty();
}

// Where a redirect leads: an http or https address, or none (a location that is missing, does
// not resolve, or names another scheme such as file: ends the chain).
std::optional<URL> redirectTarget(const HTTPResult& result, const URL& current)
{
    const auto location = result.header("location");
    if (!location) return std::nullopt;
    return URLNormalizer::normalize(*location, current);
}

// A whole decimal number with an optional sign and nothing else.
std::optional<std::int64_t> wholeNumber(std::string_view text)
{
    // `from_chars` accepts a minus but no plus, so the plus is removed by hand. Without the second
    // test "+-5" would be read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text left over and a value out of range both give none: "12a" stops before the "a" and is
    // refused.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string pathExtension(const URL& url)
{
    const std::string path = url.decodedPath();
    const auto slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.rfind('.');
    // A dot at the start of the name marks no extension: ".css" gives "", while "app.min.JS" gives
    // "js".
    if (dot == std::string::npos || dot == 0) return {};
    return text::lowercased(name.substr(dot + 1));
}

// Both pointers lead into the reading, which has to outlive the picks. `picture` is null when no
// picture has the resource's address.
struct Pick {
    const SpeedReading::Resource* resource;
    const SpeedReading::Picture* picture;
};

// The reading's files worth fetching again, in the reading's order.
std::vector<Pick> picks(const SpeedReading& reading, const std::string& site)
{
    std::vector<Pick> result;
    std::unordered_set<std::string> seen;
    for (const auto& resource : reading.resources) {
        const auto url = URL::parse(resource.url);
        if (!url) continue;
        const std::string scheme = text::lowercased(url->scheme());
        if (scheme != "http" && scheme != "https") continue;
        // Comes before the type test, so the first entry for an address decides whether it is
        // picked.
        if (!seen.insert(resource.url).second) continue;
        if (!oneOf(resource.type, checkedTypes)) continue;
        // The site's own files pass whatever their extension; a file from elsewhere needs one from
        // the static list.
        if (ProjectInfo::key(resource.url) != site && !oneOf(pathExtension(*url), staticExtensions)) continue;
        const SpeedReading::Picture* widest = nullptr;
        for (const auto& picture : reading.pictures) {
            // One address can belong to several pictures. The one with the greatest `width` is
            // kept, the first of them on a tie.
            if (picture.url == resource.url && (!widest || picture.width > widest->width)) widest = &picture;
        }
        result.push_back({&resource, widest});
        if (result.size() == mostFiles) break;
    }
    return result;
}

SpeedFile unmeasured(const SpeedReading::Resource& resource)
{
    SpeedFile file(resource.url, resource.type);
    file.bytes = resource.sent;
    file.status = resource.status;
    return file;
}

SpeedFile check(const HTTPClient& client, const Pick& pick, std::stop_token stop)
{
    const auto& resource = *pick.resource;
    // Dereferenced without a test because `picks` keeps only addresses that `URL::parse` accepts.
    auto current = *URL::parse(resource.url);
    try {
        for (int followed = 0;; ++followed) {
            auto result = client.fetch(current, fileLimit, "GET", true, stop);
            if (isRedirect(result)) {
                if (auto next = redirectTarget(result, current)) {
                    // `followed` counts the redirects already taken. With a limit of 4, the fifth
                    // redirect gives up, after five fetches.
                    if (followed == mostFileRedirects) return unmeasured(resource);
                    current = std::move(*next);
                    continue;
                }
            }
            // Passes the address the page asked for, not `current`, so the entry still matches the
            // reading after a redirect.
            return SpeedFiles::describe(result, resource.url, resource.type, resource.sent, pick.picture);
        }
    } catch (...) {
        // An exception leaving a thread's function would end the program, so each failure becomes
        // an entry without measurements.
        return unmeasured(resource);
    }
}
} // namespace

SpeedFiles::Page SpeedFiles::page(const URL& url, const std::string& userAgent, std::stop_token stop)
{
    const HTTPClient client(pageTimeout, userAgent);
    Page page{url, {}, {}};
    while (true) {
        page.result = client.fetch(page.url, pageLimit, "GET", false, stop);
        // With ten redirects recorded, a further one is not followed, and the page is returned
        // with that 3xx answer.
        if (!isRedirect(page.result) || page.redirects.size() >= mostPageRedirects) return page;
        auto next = redirectTarget(page.result, page.url);
        if (!next) return page;
        // Stored before `page.url` is replaced, so the list holds the addresses left behind and
        // not the final one.
        page.redirects.push_back(page.url.string());
        page.url = std::move(*next);
    }
}

std::vector<SpeedFile> SpeedFiles::inspect(const SpeedReading& reading, const URL& page, const HTTPResult& answer,
                                           const std::string& userAgent, std::stop_token stop)
{
    const HTTPClient client(fileTimeout, userAgent);
    // Added before the workers start, so the page is the first entry whatever order the files
    // finish in.
    std::vector<SpeedFile> files{describe(answer, page.string(), "page", 0, nullptr)};
    const auto chosen = picks(reading, ProjectInfo::key(page.string()));
    std::mutex gathered;
    std::atomic<std::size_t> next{0};
    {
        // Each worker takes the next file when its check is done: at most six run at once, and
        // files are listed in the order their checks finish.
        std::vector<std::jthread> pool;
        // Starts no more threads than there are files, and none for an empty choice.
        for (int worker = 0; worker < std::min<int>(workers, static_cast<int>(chosen.size())); ++worker) {
            pool.emplace_back([&] {
                while (!stop.stop_requested()) {
                    // The atomic step hands each index to one worker. It may run past the end,
                    // which the next test catches.
                    const std::size_t index = next++;
                    if (index >= chosen.size()) return;
                    auto file = check(client, chosen[index], stop);
                    const std::lock_guard lock(gathered);
                    // Asked again under the lock, so a check that ends after a stop request adds
                    // nothing.
                    if (stop.stop_requested()) return;
                    files.push_back(std::move(file));
                }
            });
        }
    }
    // The pool's block has ended and each `jthread` has joined, so nothing writes to `files` any
    // more. After a stop the list may be incomplete.
    return files;
}

SpeedFile SpeedFiles::describe(const HTTPResult& result, const std::string& url, const std::string& kind,
                               std::int64_t sent, const SpeedReading::Picture* picture)
{
    SpeedFile file(url, kind);
    const std::string type = lowered(result.header("content-type"));
    const std::string coding = lowered(result.header("content-encoding"));
    const bool compressed = !coding.empty() && coding != "identity";
    const auto body = static_cast<std::int64_t>(result.data.size());
    file.compressed = compressed;
    // The size the reading saw comes first. Otherwise a compressed answer counts its announced
    // length, then the size `zip` reaches, and the body's own length as a last resort. A body of
    // 10,000 bytes sent with gzip and a content length of 3,000 counts as 3,000.
    if (sent > 0) file.bytes = sent;
    else if (compressed) {
        const auto length = result.header("content-length");
        std::optional<std::int64_t> announced = length ? wholeNumber(*length) : std::nullopt;
        file.bytes = announced ? *announced : zip(result.data).value_or(body);
    } else {
        file.bytes = body;
    }
    file.keep = keep(result.headers);
    file.status = result.status;
    // Savings are worked out from a complete 200 body alone; an error page or a body cut at the
    // limit would give misleading figures. Size, lifetime and status are already set.
    if (result.status != 200 || result.truncated) return file;
    const bool textLike =
        std::any_of(textLikeTypes.begin(), textLikeTypes.end(), [&](auto part) { return contains(type, part); });
    // A body of exactly 1400 bytes is still left out.
    if (textLike && !compressed && result.data.size() > smallestZipped) file.zipped = zip(result.data);
    // SVG is text and is handled by the compression estimate above.
    if (type.starts_with("image/") && !contains(type, "svg")) {
        const auto shrunk = shrink(result.data, picture);
        file.smaller = shrunk.smaller;
        file.shrunk = shrunk.shrunk;
    }
    return file;
}

std::optional<std::int64_t> SpeedFiles::zip(std::string_view data)
{
    if (data.empty()) return std::nullopt;
    z_stream stream{};
    // Negative window bits ask zlib for a raw deflate stream without header or checksum, which is
    // enough as only the size is used.
    if (deflateInit2(&stream, zipLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return std::nullopt;
    // `deflate` is called once, so the output needs spare room for data that hardly shrinks. If it
    // does not fit, the outcome is not `Z_STREAM_END` and the result is none.
    std::string output(data.size() + 1024, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = static_cast<uInt>(output.size());
    const int outcome = deflate(&stream, Z_FINISH);
    const auto written = static_cast<std::int64_t>(stream.total_out);
    deflateEnd(&stream);
    if (outcome != Z_STREAM_END || written == 0) return std::nullopt;
    return written;
}

std::int64_t SpeedFiles::keep(const HTTPHeaders& headers, Date now)
{
    const auto cacheControl = headers.find("cache-control");
    if (cacheControl != headers.end()) {
        const std::string lower = text::lowercased(cacheControl->second);
        std::vector<std::string_view> directives;
        for (const auto piece : text::splitWhere(lower, [](char32_t c) { return c == U','; })) {
            const auto trimmed = text::trimWhitespace(piece);
            if (!trimmed.empty()) directives.push_back(trimmed);
        }
        // A pass of its own, so these directives win wherever they stand: "max-age=600, no-cache"
        // gives 0.
        for (const auto directive : directives) {
            if (directive == "no-store" || directive == "no-cache") return 0;
        }
        for (auto directive : directives) {
            if (!directive.starts_with("max-age=")) continue;
            directive.remove_prefix(8);
            while (!directive.empty() && directive.front() == '"')
                directive.remove_prefix(1);
            while (!directive.empty() && directive.back() == '"')
                directive.remove_suffix(1);
            // The first max-age decides. One that cannot be read gives 0 and does not fall back to
            // the expires header.
            return wholeNumber(directive).value_or(0);
        }
    }
    const auto expires = headers.find("expires");
    if (expires == headers.end()) return 0;
    const auto date = HTTPDate::parse(expires->second);
    if (!date) return 0;
    // Whole seconds, cut: 90.7 s ahead gives 90, and a date in the past or less than a second
    // ahead gives 0.
    const double seconds = std::trunc(date->secondsSince(now));
    return seconds < 1 ? 0 : static_cast<std::int64_t>(seconds);
}

} // namespace talvix
