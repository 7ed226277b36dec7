/*
 * Collects the names of the crumbs lying between the first and last of the breadcrumb trails in a
 * page's JSON-LD blocks. The public method parses a block, walks its arrays and objects with an
 * explicit stack, and offers each object it meets to `readTrail`, which appends to one shared list
 * of names. An object that is not a readable trail is followed only through its "@graph", so a
 * trail nested under another key is not found. Names keep the order of the blocks, and repeats are
 * kept.
 */
#include "TalvixCore/Insights/ContentStrategy/ContentStrategy.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "TalvixCore/Foundation/Support/Text.h"

namespace talvix {

namespace {

using Json = nlohmann::json;

// "@type" as a text, or the first of a list of texts; empty otherwise.
std::string_view typeOf(const Json& object)
{
    const auto found = object.find("@type");
    if (found == object.end()) return {};
    if (found->is_string()) return found->get_ref<const std::string&>();
    if (!found->is_array() || found->empty()) return {};
    // One entry that is not a text voids the whole list. Otherwise only the first entry counts, so
    // ["Thing", "BreadcrumbList"] reads as "Thing" and is not taken for a trail.
    if (!std::all_of(found->begin(), found->end(), [](const Json& value) { return value.is_string(); })) return {};
    return found->front().get_ref<const std::string&>();
}

// An integral position (2 or 2.0) counts; anything else is 0.
double positionOf(const Json& item)
{
    const auto found = item.find("position");
    if (found == item.end()) return 0;
    if (found->is_number_integer() || found->is_number_unsigned()) return found->get<double>();
    if (found->is_number_float()) {
        const double value = found->get<double>();
        // A fraction such as 2.5 becomes 0 and so sorts ahead of position 1, as an item without a
        // position does.
        return std::isfinite(value) && std::trunc(value) == value ? value : 0;
    }
    return 0;
}

// The item's own "name" wins over the one inside its "item" object; an "item" that is a plain
// address gives no name. The pointer leads into the parsed document and is valid only while that
// lives.
const std::string* nameOf(const Json& item)
{
    const auto name = item.find("name");
    if (name != item.end() && name->is_string()) return &name->get_ref<const std::string&>();
    const auto inner = item.find("item");
    if (inner == item.end() || !inner->is_object()) return nullptr;
    const auto innerName = inner->find("name");
    if (innerName != inner->end() && innerName->is_string()) return &innerName->get_ref<const std::string&>();
    return nullptr;
}

// The middle crumbs of one trail, or false when the object is not a trail.
bool readTrail(const Json& object, std::vector<std::string>& names)
{
    if (typeOf(object) != "BreadcrumbList") return false;
    const auto items = object.find("itemListElement");
    if (items == object.end() || !items->is_array()) return false;
    if (!std::all_of(items->begin(), items->end(), [](const Json& item) { return item.is_object(); })) return false;
    std::vector<std::pair<double, const Json*>> ordered;
    for (const auto& item : *items)
        ordered.emplace_back(positionOf(item), &item);
    // The sort must be stable: items with equal positions, such as a trail that gives none, keep
    // the order they were written in.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const std::string*> crumbs;
    for (const auto& [position, item] : ordered) {
        if (const auto* name = nameOf(*item)) crumbs.push_back(name);
    }
    // Unnamed items are already gone, so the ends are those of the named crumbs: Home, Shoes,
    // Boots, Red boot gives Shoes and Boots. A shorter trail has no middle but still returns true,
    // which keeps the caller from searching its "@graph".
    if (crumbs.size() < 3) return true;
    for (std::size_t index = 1; index + 1 < crumbs.size(); ++index) {
        const auto trimmed = text::trimWhitespace(*crumbs[index]);
        if (!trimmed.empty()) names.emplace_back(trimmed);
    }
    return true;
}

} // namespace

std::vector<std::string> ContentStrategy::breadcrumbs(const std::vector<std::string>& blocks)
{
    std::vector<std::string> names;
    for (const auto& block : blocks) {
        // The last argument turns exceptions off: a malformed block comes back as discarded and is
        // skipped, and the remaining blocks are still read.
        const auto parsed = Json::parse(block, nullptr, false);
        if (parsed.is_discarded() || !(parsed.is_object() || parsed.is_array())) continue;
        // A walk with its own stack: a block nested a hundred thousand levels deep costs memory in
        // proportion, never the thread's stack.
        std::vector<const Json*> pending{&parsed};
        while (!pending.empty()) {
            const Json& value = *pending.back();
            pending.pop_back();
            if (value.is_array()) {
                // Pushed from last to first, because the stack pops from its end; elements are
                // thus visited in document order.
                for (auto element = value.rbegin(); element != value.rend(); ++element)
                    pending.push_back(&*element);
            } else if (value.is_object() && !readTrail(value, names)) {
                const auto graph = value.find("@graph");
                if (graph != value.end()) pending.push_back(&*graph);
            }
        }
    }
    return names;
}

} // namespace talvix
