#pragma once

#include <string>
#include <string_view>
#include <vector>

// The one text order of the content-strategy analysis: canonically equivalent texts are equal,
// others compare by the Unicode scalar values of their composed (NFC) forms, with no case folding
// and no locale. ASCII texts, the common case, compare as bytes. Pure; any thread.
namespace talvix::textorder {

bool less(std::string_view a, std::string_view b);
bool equal(std::string_view a, std::string_view b);
// Two lists of the same length whose texts are equal pairwise.
bool equal(const std::vector<std::string>& a, const std::vector<std::string>& b);

// The composed (NFC) form: canonically equivalent texts give the same bytes, so it serves as a
// hash key and makes byte comparisons follow the text order.
std::string composed(std::string_view text);

// For sorts and ordered containers.
struct Less {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return less(a, b); }
};

} // namespace talvix::textorder
