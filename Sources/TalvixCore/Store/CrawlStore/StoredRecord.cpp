#include "TalvixCore/Store/CrawlStore/StoredRecord.h"

#include <cmath>

#include "TalvixCore/Foundation/Records/PageRecord.h"

namespace talvix::storedrecord {

namespace {

const json::Json& defaultExtras()
{
    static const json::Json value = [] {
        json::Json out;
        to_json(out, PageExtras{});
        return out;
    }();
    return value;
}

// Equal as JSON, and of the same number type and sign: a -0.0 or a 0.0 written for an integer
// member is kept, so that nothing but the text of a true default is left out.
bool sameValue(const json::Json& value, const json::Json& fallback)
{
    if (value.type() != fallback.type() || value != fallback) return false;
    return !value.is_number_float() || !std::signbit(value.get<double>());
}

} // namespace

std::string encode(const PageRecord& page)
{
    json::Json value;
    to_json(value, page);
    if (const auto found = value.find("extras"); found != value.end() && found->is_object()) {
        const auto& defaults = defaultExtras();
        for (auto member = found->begin(); member != found->end();) {
            const auto fallback = defaults.find(member.key());
            if (fallback != defaults.end() && sameValue(*member, *fallback))
                member = found->erase(member);
            else
                ++member;
        }
    }
    return json::dump(value);
}

} // namespace talvix::storedrecord
