/*
 * Wraps nlohmann's dump and parse and raises the two error types the header's templates build on:
 * the lenient readers catch DecodingError alone, so parse and fail both end in it.
 */
#include "TalvixCore/Foundation/Support/Json.h"

namespace talvix::json {

std::string dump(const Json& value, int indent)
{
    // The false leaves non-ASCII text unescaped, and the default strict handler would throw on
    // invalid UTF-8.
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::string dump(const OrderedJson& value, int indent)
{
    return value.dump(indent, ' ', false, OrderedJson::error_handler_t::replace);
}

Json parse(std::string_view text)
{
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& error) {
        throw DecodingError(std::string("Not valid JSON: ") + error.what());
    }
}

double finite(double value, std::string_view field)
{
    if (!std::isfinite(value)) throw EncodingError("Cannot encode a non-finite number for " + std::string(field) + ".");
    return value;
}

void fail(std::string_view path, std::string_view expectation)
{
    throw DecodingError("Expected " + std::string(path) + " to be " + std::string(expectation) + ".");
}

} // namespace talvix::json
