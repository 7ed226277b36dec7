#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "TalvixCore/Foundation/Records/CustomRule.h"

// The custom rules tab's operations on the rule list, by rule identity.
namespace talvix::CustomRuleList {

// The ready-made rules of the "Examples" menu, in its order, each with an identity of its own.
const std::vector<CustomRule>& examples();
// A fresh rule of `kind` with everything else empty.
CustomRule blank(CustomRule::Kind kind);
// A copy of `rule` with a new identity.
CustomRule copyOf(const CustomRule& rule);

// The rules that take part in crawls.
std::int64_t activeCount(const std::vector<CustomRule>& rules);
// The list without the rules of identity `id`; the others keep their order.
std::vector<CustomRule> without(const std::vector<CustomRule>& rules, const UUID& id);

// What the pattern field asks for: a CSS selector for an extraction rule, else a regular
// expression or a text.
std::string_view patternPlaceholder(const CustomRule& rule);

} // namespace talvix::CustomRuleList
