#include "TalvixCore/Foundation/Records/ProjectInfo.h"

#include "TalvixCore/Foundation/Support/Base64.h"
#include "TalvixCore/Foundation/URL/SiteName.h"
#include "TalvixCore/Foundation/URL/URL.h"

namespace talvix {

std::string ProjectInfo::key(std::string_view text)
{
    const auto url = URL::parse(text);
    std::string key(url && url->hasHost() ? url->host() : text);
    for (auto& character : key) {
        if (character >= 'A' && character <= 'Z') character = static_cast<char>(character - 'A' + 'a');
    }
    if (key.starts_with("www.")) key.erase(0, 4);
    // Two sites served from one host on two ports are two projects, as they are two crawl scopes.
    // A default port adds nothing, so the keys of such sites are those stored before ports counted.
    if (url && url->hasHost()) {
        if (const auto port = sitePort(*url)) key += ":" + std::to_string(*port);
    }
    return key;
}

void to_json(json::Json& out, const ProjectInfo& info)
{
    out = json::Json::object();
    out["host"] = info.host;
    out["clientName"] = info.clientName;
    if (info.logoPNG) out["logoPNG"] = Base64::encode(*info.logoPNG);
    out["notes"] = info.notes;
}

void from_json(const json::Json& in, ProjectInfo& info)
{
    info.host = json::required<std::string>(in, "host");
    info.clientName = json::valueOr<std::string>(in, "clientName", "");
    info.notes = json::valueOr<std::string>(in, "notes", "");
    info.logoPNG.reset();
    if (const auto logo = json::optional<std::string>(in, "logoPNG")) {
        auto bytes = Base64::decode(*logo);
        if (!bytes) throw json::DecodingError("Expected logoPNG to be Base64 text.");
        info.logoPNG = std::move(*bytes);
    }
}

} // namespace talvix
