#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvix {

// A machine version of the update feed: the build number, or dotted whole numbers ("212",
// "1.4.212"), compared number by number, so "10" is newer than "9" and "1.2" equals "1.2.0".
class UpdateVersion {
public:
    // None unless `text` is one or more runs of ASCII digits joined by single dots (each number
    // below 2^64); no sign, space or suffix.
    static std::optional<UpdateVersion> parse(std::string_view text);

    const std::string& text() const { return text_; }

    std::strong_ordering operator<=>(const UpdateVersion& other) const;
    bool operator==(const UpdateVersion& other) const { return (*this <=> other) == 0; }

private:
    std::string text_;
    std::vector<std::uint64_t> numbers_;
};

} // namespace talvix
