/*
 * Builds link records and converts them to and from JSON, with the same five keys written and
 * demanded back.
 */
#include "TalvixCore/Foundation/Records/PageLink.h"

namespace talvix {

// Inside the initialisers the bare names mean the parameters, so each text is moved from the
// argument into the member.
PageLink::PageLink(std::string url, std::string anchor, std::string kind, bool nofollow, std::string rel)
    : url(std::move(url)), anchor(std::move(anchor)), kind(std::move(kind)), nofollow(nofollow), rel(std::move(rel))
{
}

template <json::JsonType J> void to_json(J& result, const PageLink& link)
{
    J out = J::object();
    out["url"] = link.url;
    out["anchor"] = link.anchor;
    out["kind"] = link.kind;
    out["nofollow"] = link.nofollow;
    out["rel"] = link.rel;
    result = std::move(out);
}
template void to_json(json::Json&, const PageLink&);
template void to_json(json::OrderedJson&, const PageLink&);

// Members are filled in turn, so a failure on a later key leaves the earlier ones already
// overwritten.
void from_json(const json::Json& in, PageLink& link)
{
    link.url = json::required<std::string>(in, "url");
    link.anchor = json::required<std::string>(in, "anchor");
    link.kind = json::required<std::string>(in, "kind");
    link.nofollow = json::required<bool>(in, "nofollow");
    link.rel = json::required<std::string>(in, "rel");
}

} // namespace talvix
