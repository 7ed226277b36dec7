#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "TalvixCore/Analysis/Speed/SpeedFile.h"
#include "TalvixCore/Analysis/Speed/SpeedReading.h"
#include "TalvixCore/Foundation/Support/Date.h"
#include "TalvixCore/Foundation/URL/URL.h"
#include "TalvixCore/Web/HTTPClient/HTTPResult.h"

namespace talvix {

// Fetches a tested page and its files again, outside the test view, to see how the server sends
// them. Stateless; every operation may run on any thread.
struct SpeedFiles {
    // The page as it finally answered.
    struct Page {
        URL url;
        // The addresses that redirected, in order.
        std::vector<std::string> redirects;
        HTTPResult result;
    };

    // Fetches the page (30 s time-out, 4 MiB of body) and follows at most 10 redirects by hand;
    // an 11th redirect, or one whose location is no http or https address, is the answer.
    // Throws what the HTTP client throws (Cancelled when `stop` is asked).
    static Page page(const URL& url, const std::string& userAgent, std::stop_token stop = {});

    // The page, then the reading's own files and the usual static files of other sites (at most
    // 200, six fetches at a time, 20 s time-out, 6 MiB of body each) in the order their checks
    // finished. Never throws: a file that cannot be fetched keeps its in-page size and status.
    // When `stop` is asked, the checks still running are cancelled and dropped and the files
    // gathered so far are returned.
    static std::vector<SpeedFile> inspect(const SpeedReading& reading, const URL& page, const HTTPResult& answer,
                                          const std::string& userAgent, std::stop_token stop = {});

    // How one response was sent. `sent` is the in-page transferred size (0 when unknown);
    // `picture` the picture that shows the file, if any.
    static SpeedFile describe(const HTTPResult& result, const std::string& url, const std::string& kind,
                              std::int64_t sent, const SpeedReading::Picture* picture);

    // The size of `data` as raw DEFLATE at level 5; none for empty data or output that does not
    // fit in the input's size plus 1 KiB.
    static std::optional<std::int64_t> zip(std::string_view data);

    // The cache lifetime in seconds the headers grant (no-store or no-cache: 0; the first max-age;
    // else an RFC 1123 expiry date counted from `now`); 0 when none.
    static std::int64_t keep(const HTTPHeaders& headers, Date now = Date::now());

    struct Shrunk {
        // The re-encoded size, when smaller than `data`.
        std::optional<std::int64_t> smaller;
        // The re-encoding also reduced the pixel size.
        bool shrunk = false;
        bool operator==(const Shrunk&) const = default;
    };
    // The image re-encoded (PNG with alpha, else JPEG at quality 80) at the size the picture is
    // shown at on a two-pixel-per-point screen. Nothing for undecodable or multi-frame images, a
    // side under 2 pixels, or more than 50 million pixels or a side over 20,000 (refused before
    // decoding). Only JPEG, PNG, WebP, GIF, HEIF and TIFF are decoded.
    static Shrunk shrink(std::string_view data, const SpeedReading::Picture* picture);
};

} // namespace talvix
