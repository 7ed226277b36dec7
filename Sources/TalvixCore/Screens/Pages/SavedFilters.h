#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TalvixCore/Foundation/PageFilter/PageFilter.h"
#include "TalvixCore/Foundation/Support/Json.h"
#include "TalvixCore/Foundation/Support/UUID.h"

namespace talvix {

// A rule filter the user named and kept across launches.
struct SavedFilter {
    UUID id = UUID::random();
    // Trimmed of spaces and tabs at both ends.
    std::string name;
    // Every rule, complete or not, with its id, and the match mode.
    PageFilter filter;

    bool operator==(const SavedFilter&) const = default;
};

// JSON: {"id" (upper-case UUID text), "name", "filter"}; all three required with their types.
void to_json(json::Json& out, const SavedFilter& saved);
void from_json(const json::Json& in, SavedFilter& saved);

// The saved filters as one editor holds them: the readable entries in stored order, and the
// entries that could not be read, kept as they were so a save writes them back after the list
// instead of destroying them.
struct SavedFilterList {
    std::vector<SavedFilter> entries;
    std::vector<json::Json> unreadable;

    bool operator==(const SavedFilterList&) const = default;
};

// The saved page filters: six built-in starters beside the user's own list (a UTF-8 JSON array
// under the preference "savedPageFilters"), and the rules both editors follow to apply, add and
// delete entries. The starters are never stored and never give way: saving, renaming or deleting
// the user's filters leaves them offered as they were.
namespace SavedFilters {

// The six built-in filters; built once per run, so every use gives the same ids.
const std::vector<SavedFilter>& starters();

// The user's list a stored value holds, read entry by entry: a bad entry is kept aside, the
// others are read. A missing value, or one that is no JSON array, holds no entry.
SavedFilterList decode(const std::optional<std::string>& stored);
// Compact JSON: the entries, then the unreadable ones unchanged.
std::string encode(const SavedFilterList& list);
// Whether a stored value is a JSON array, whose entries `decode` reads one by one; any other value
// gives the starters and would be lost to the first save.
bool isList(std::string_view stored);

// A name as saved: spaces and tabs trimmed at both ends (line breaks stay).
std::string trimmedName(std::string_view typed);
// The list after saving `filter` under `typed`: a new entry at the end. None when the name is
// blank.
std::optional<SavedFilterList> adding(const SavedFilterList& list, std::string_view typed, const PageFilter& filter);
// The list without the entries whose id is `id`.
SavedFilterList removing(const SavedFilterList& list, const UUID& id);

} // namespace SavedFilters

} // namespace talvix
