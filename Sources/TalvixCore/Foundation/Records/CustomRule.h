#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "TalvixCore/Foundation/Support/EnumText.h"
#include "TalvixCore/Foundation/Support/Json.h"
#include "TalvixCore/Foundation/Support/UUID.h"

namespace talvix {

// A user rule run on every HTML page: does the page contain or lack a text (or pattern), or what
// do the elements a selector matches say. Its result is stored under `name` in the page's extras.
struct CustomRule {
    enum class Kind { contains, lacks, extract };

    UUID id = UUID::random();
    std::string name;
    Kind kind = Kind::contains;
    // The searched text (or regular expression when `regex`) for contains/lacks; a CSS selector for extract.
    std::string pattern;
    // For extract: the attribute read from each selected element; empty reads the element's text.
    std::string attribute;
    bool regex = false;

    CustomRule() = default;
    CustomRule(std::string name, Kind kind, std::string pattern, std::string attribute = {}, bool regex = false);

    // A rule takes part when its name, trimmed of spaces and tabs (not line breaks), and its
    // untrimmed pattern are both non-empty. Editors and the analyser use this one test.
    bool isValid() const;

    bool operator==(const CustomRule&) const = default;
};

template <> struct EnumTexts<CustomRule::Kind> {
    static constexpr std::array entries{
        std::pair{CustomRule::Kind::contains, std::string_view("contains")},
        std::pair{CustomRule::Kind::lacks, std::string_view("lacks")},
        std::pair{CustomRule::Kind::extract, std::string_view("extract")},
    };
};

// JSON: all six keys always written; decoding requires all six with the right types, a valid
// identifier and a known kind.
template <json::JsonType J> void to_json(J& out, const CustomRule& rule);
void from_json(const json::Json& in, CustomRule& rule);

} // namespace talvix

template <> struct std::hash<talvix::CustomRule> {
    std::size_t operator()(const talvix::CustomRule& rule) const noexcept;
};
