/*
 * Keeps the user's named filters as a JSON array in one stored text and supplies a built-in set of
 * starters. The usual path is to decode the text, derive a changed list with `adding` or
 * `removing`, which leave their input untouched, and encode the result. Entries that cannot be
 * read travel along in the list, so saving does not lose them.
 */
#include "TalvixCore/Screens/Pages/SavedFilters.h"

#include <algorithm>

#include "TalvixCore/Foundation/Support/Text.h"

namespace talvix {

void to_json(json::Json& out, const SavedFilter& saved)
{
    out = json::Json::object();
    out["id"] = saved.id;
    out["name"] = saved.name;
    out["filter"] = saved.filter;
}

void from_json(const json::Json& in, SavedFilter& saved)
{
    if (!in.is_object()) json::fail("saved filter", "an object");
    saved.id = json::required<UUID>(in, "id");
    saved.name = json::required<std::string>(in, "name");
    const auto& filter = in.find("filter");
    // The filter's shape is checked before conversion, so a missing or non-object filter is
    // reported under its own name.
    if (filter == in.end() || !filter->is_object()) json::fail("filter", "an object");
    saved.filter = filter->get<PageFilter>();
}

namespace SavedFilters {

namespace {

using Field = PageFilter::Field;
using Op = PageFilter::Op;
using Rule = PageFilter::Rule;

SavedFilter starter(std::string name, std::vector<Rule> rules)
{
    SavedFilter saved;
    saved.name = std::move(name);
    saved.filter.rules = std::move(rules);
    saved.filter.matchAll = true;
    return saved;
}

} // namespace

// The list is built on the first call and shared afterwards; the returned reference stays valid
// until the program's static objects are destroyed.
const std::vector<SavedFilter>& starters()
{
    static const std::vector<SavedFilter> built{
        starter("Slow pages", {Rule(Field::response, Op::gt, "800")}),
        starter("Thin content", {Rule(Field::words, Op::lt, "300"), Rule(Field::indexable, Op::yes, "")}),
        starter("Titles too wide", {Rule(Field::titlePixels, Op::gt, "600")}),
        starter("Deep and weakly linked", {Rule(Field::depth, Op::gte, "4"), Rule(Field::inlinks, Op::lte, "1")}),
        starter("Indexable without structured data",
                {Rule(Field::indexable, Op::yes, ""), Rule(Field::hasSchema, Op::no, "")}),
        starter("Heavy pages", {Rule(Field::weight, Op::gt, "1500")}),
    };
    return built;
}

namespace {

std::optional<json::Json> parsedList(std::string_view stored)
{
    // Malformed JSON and valid JSON that is no array end alike in no value, so callers need no
    // exception handling of their own.
    try {
        auto value = json::parse(stored);
        if (value.is_array()) return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

} // namespace

bool isList(std::string_view stored)
{
    return parsedList(stored).has_value();
}

SavedFilterList decode(const std::optional<std::string>& stored)
{
    if (!stored) return {};
    auto parsed = parsedList(*stored);
    // Unusable text yields the same empty list as no text at all. `isList` tells the two apart,
    // which matters before encoding a new list over the old text.
    if (!parsed) return {};
    json::Json& value = *parsed;
    SavedFilterList list;
    for (auto& entry : value) {
        // The try block sits inside the loop so that one bad entry costs only itself and the
        // remaining ones are still read.
        try {
            list.entries.push_back(entry.get<SavedFilter>());
        } catch (const std::exception&) {
            list.unreadable.push_back(std::move(entry));
        }
    }
    return list;
}

std::string encode(const SavedFilterList& list)
{
    json::Json array = json::Json::array();
    for (const auto& entry : list.entries)
        array.push_back(entry);
    // Unreadable entries go after the readable ones, so a stored [bad, A] is written back as [A,
    // bad].
    for (const auto& entry : list.unreadable)
        array.push_back(entry);
    return json::dump(array);
}

std::string trimmedName(std::string_view typed)
{
    return std::string(text::trimSpacesAndTabs(typed));
}

std::optional<SavedFilterList> adding(const SavedFilterList& list, std::string_view typed, const PageFilter& filter)
{
    auto name = trimmedName(typed);
    // A name of only spaces and tabs is refused. An existing name is not: the new entry gets its
    // own random id, and both remain.
    if (name.empty()) return std::nullopt;
    SavedFilterList next = list;
    next.entries.push_back(SavedFilter{UUID::random(), std::move(name), filter});
    return next;
}

SavedFilterList removing(const SavedFilterList& list, const UUID& id)
{
    SavedFilterList next = list;
    // Matching is by id, so entries sharing a name are unaffected; an unknown id returns an equal
    // copy.
    std::erase_if(next.entries, [&](const SavedFilter& entry) { return entry.id == id; });
    return next;
}

} // namespace SavedFilters

} // namespace talvix
