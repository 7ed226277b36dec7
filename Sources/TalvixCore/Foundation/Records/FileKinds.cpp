/*
 * Sorts media types into the report's kinds and turns a kind's label into a page set name and
 * back. The numbers returned by the sorting are positions in `labels`, so reordering that list
 * means changing them too.
 */
#include "TalvixCore/Foundation/Records/FileKinds.h"

namespace talvix::FileKinds {

namespace {

constexpr std::string_view pageSetPrefix = "files:";

} // namespace

std::size_t of(std::string_view mediaType)
{
    if (mediaType.starts_with("image/")) return 0;
    if (mediaType.find("javascript") != std::string_view::npos) return 1;
    if (mediaType == "text/css") return 2;
    if (mediaType.starts_with("font/") || mediaType.find("woff") != std::string_view::npos) return 3;
    if (mediaType == "application/pdf") return 4;
    return 5;
}

std::string pageSet(std::string_view label)
{
    return std::string(pageSetPrefix) + std::string(label);
}

std::optional<std::size_t> ofPageSet(std::string_view name)
{
    if (!name.starts_with(pageSetPrefix)) return std::nullopt;
    name.remove_prefix(pageSetPrefix.size());
    // "files:Fonts" leaves "Fonts", which gives 3; the case must match.
    for (std::size_t kind = 0; kind < labels.size(); ++kind)
        if (labels[kind] == name) return kind;
    return std::nullopt;
}

} // namespace talvix::FileKinds
