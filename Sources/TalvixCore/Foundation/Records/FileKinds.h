#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace talvix::FileKinds {

// The kinds of file a crawl's report counts its non-HTML responses in, in the report's order:
// each response falls in one, "Other" taking what none of the first five holds.
inline constexpr std::array<std::string_view, 6> labels = {"Images", "Scripts", "Stylesheets", "Fonts", "PDFs", "Other"};

// The position in `labels` of the kind of a lower-cased media type.
std::size_t of(std::string_view mediaType);

// The pages browser's named page set that keeps the files of a kind ("files:Scripts"), and back;
// none for a name that is no kind's.
std::string pageSet(std::string_view label);
std::optional<std::size_t> ofPageSet(std::string_view name);

} // namespace talvix::FileKinds
