/*
 * Reads a stored page record from its JSON text in a single forward pass. `decode` tries `quick`
 * first and turns to the full decoding when `quick` gives none. `quick` copies the text into a
 * padded buffer, looks up the members of the top-level object in the `fields` table and lets the
 * matching reader keep the value or merely check it. Trouble in a reader travels as an exception,
 * `Unsure` or the parser's own, and ends in `quick` as an empty answer. Parser and buffer belong
 * to the thread and are overwritten by its next call, so readers copy the strings they keep.
 */
#include "TalvixCore/Insights/SiteReports/StrategyRecord.h"

#include <array>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include <simdjson.h>

#include "TalvixCore/Store/CrawlStore/RecordText.h"

namespace talvix::strategyrecord {

namespace {

namespace ondemand = simdjson::ondemand;
using Value = ondemand::value;

// Thrown inside the reader for text it leaves to the full decoding. The parser's own errors
// (syntax, UTF-8, control characters, escapes, numbers out of range) are left to it too.
struct Unsure {};

// The parser reads every value it is handed but skips the ones it is not asked for without
// checking them; the full decoding fails a record with any bad value, so every value is asked for.
void check(Value value, int depth = 0)
{
    // Deep nesting is rare enough to leave to the full decoding.
    if (depth > 64) throw Unsure{};
    switch (value.type().value()) {
    case ondemand::json_type::object:
        for (auto member : value.get_object()) {
            // The key is unescaped although nobody uses it, because a bad escape in it is reported
            // only when it is asked for.
            member.unescaped_key().value();
            check(member.value(), depth + 1);
        }
        return;
    case ondemand::json_type::array:
        for (auto element : value.get_array())
            check(element.value(), depth + 1);
        return;
    case ondemand::json_type::string:
        value.get_string().value();
        return;
    case ondemand::json_type::number:
        // Reading as a double accepts whole numbers and fractions alike, which is enough for a
        // value whose type no field prescribes.
        value.get_double().value();
        return;
    case ondemand::json_type::boolean:
        value.get_bool().value();
        return;
    case ondemand::json_type::null:
        // The type is told from the value's first character, so the rest of the word still has to
        // be compared.
        if (!value.is_null()) throw Unsure{};
        return;
    }
}

// A value that is not null stays unread here, so the caller can go on to read it with its own
// type.
bool null(Value& value)
{
    return value.is_null();
}

// The view from the parser points into its own buffer, which the next record overwrites, hence the
// copy. A value that is not a string, null included, throws and so ends the quick reading.
void text(Value& value, std::string& into)
{
    into = std::string_view(value.get_string());
}

void texts(Value& value, std::vector<std::string>* into)
{
    // With no list to fill, the elements are still read as strings, so one of another type fails
    // the record either way.
    for (auto element : value.get_array()) {
        Value item = element.value();
        const std::string_view read = item.get_string();
        if (into) into->emplace_back(read);
    }
}

// A whole number written without fraction or exponent that fits T; anything else (3.0
// included) is left to the full decoding.
template <typename T> T whole(Value& value)
{
    // Unsigned types need their own branch: a 64-bit value above the signed maximum would not pass
    // through `get_int64`, while `get_uint64` refuses negative numbers.
    if constexpr (std::is_unsigned_v<T>) {
        const std::uint64_t read = value.get_uint64();
        if (read > std::numeric_limits<T>::max()) throw Unsure{};
        return static_cast<T>(read);
    } else {
        const std::int64_t read = value.get_int64();
        // The parser has only ensured that 64 bits suffice. For a 32-bit int, 3000000000 is read
        // without error but exceeds 2147483647, so it is refused here instead of being cut by the
        // cast.
        if (read < std::numeric_limits<T>::min() || read > std::numeric_limits<T>::max()) throw Unsure{};
        return static_cast<T>(read);
    }
}

// Marks each key of one object as met, and a key met twice as a text for the full decoding (the
// last of repeated keys would win there).
class Keys {
public:
    // `key` is a bit position and must stay below 64. Meeting key 2 sets the bit of value 4, and
    // meeting 2 again finds that bit set and throws.
    void meet(std::size_t key)
    {
        if (met_ & (std::uint64_t{1} << key)) throw Unsure{};
        met_ |= std::uint64_t{1} << key;
    }
    bool met(std::size_t key) const { return (met_ & (std::uint64_t{1} << key)) != 0; }

private:
    std::uint64_t met_ = 0;
};

// The extras decode leniently, key by key: a value of another type reads as the default.
void lenientText(Value& value, std::string& into)
{
    // Only the type is forgiven: a number or null leaves `into` as it was, yet the value is still
    // checked, because broken JSON inside it fails the whole record.
    if (value.type().value() == ondemand::json_type::string)
        text(value, into);
    else
        check(value);
}

void lenientTexts(Value& value, std::vector<std::string>& into)
{
    if (value.type().value() != ondemand::json_type::array) {
        check(value);
        return;
    }
    bool allTexts = true;
    for (auto element : value.get_array()) {
        Value item = element.value();
        if (item.type().value() == ondemand::json_type::string) {
            into.emplace_back(std::string_view(item.get_string()));
        } else {
            // The loop goes on after the first element of another type, since the remaining ones
            // must still be checked.
            allTexts = false;
            check(item);
        }
    }
    // A single element of another type empties the whole list: ["a", 1] reads as no texts, not as
    // "a" alone.
    if (!allTexts) into.clear();
}

PageExtras extrasOf(Value& value)
{
    PageExtras extras;
    // The numbers given to `meet` below are local to this object and unrelated to positions in
    // `fields`. They only have to differ from one another.
    Keys keys;
    for (auto member : value.get_object()) {
        const std::string_view key = member.unescaped_key();
        Value field = member.value();
        if (key == "simhash") {
            keys.meet(0);
            // Leniency covers the type, not the form of a number: text or null leaves the default,
            // whereas 3.5 or a negative number throws in `whole` and sends the record to the full
            // decoding.
            if (field.type().value() == ondemand::json_type::number)
                extras.simhash = whole<std::uint64_t>(field);
            else
                check(field);
        } else if (key == "schemaTypes") {
            keys.meet(1);
            lenientTexts(field, extras.schemaTypes);
        } else if (key == "schemaJSON") {
            keys.meet(2);
            lenientTexts(field, extras.schemaJSON);
        } else if (key == "author") {
            keys.meet(3);
            lenientText(field, extras.author);
        } else if (key == "published") {
            keys.meet(4);
            lenientText(field, extras.published);
        } else if (key == "modified") {
            keys.meet(5);
            lenientText(field, extras.modified);
        } else {
            // Extras that are not kept are checked for validity but not tracked for repeats, as
            // they have no influence on the result.
            check(field);
        }
    }
    return extras;
}

// Strict, unlike the extras: a heading that lacks its level or text, or has either with another
// type, makes the whole record unsure. An empty array gives no headings.
std::vector<Heading> headingsOf(Value& value)
{
    std::vector<Heading> headings;
    for (auto element : value.get_array()) {
        Heading heading;
        Keys keys;
        for (auto member : element.get_object()) {
            const std::string_view key = member.unescaped_key();
            Value field = member.value();
            if (key == "level") {
                keys.meet(0);
                heading.level = whole<int>(field);
            } else if (key == "text") {
                keys.meet(1);
                text(field, heading.text);
            } else {
                check(field);
            }
        }
        // Can be judged only after the loop, because the members may come in any order and unknown
        // ones may stand between them.
        if (!keys.met(0) || !keys.met(1)) throw Unsure{};
        headings.push_back(std::move(heading));
    }
    return headings;
}

// Applies the decoding's demands on images without keeping any: `url` must be there as a string,
// while `alt` may be absent or null.
void checkImages(Value& value)
{
    std::string ignored;
    for (auto element : value.get_array()) {
        Keys keys;
        for (auto member : element.get_object()) {
            const std::string_view key = member.unescaped_key();
            Value field = member.value();
            if (key == "url") {
                keys.meet(0);
                text(field, ignored);
            } else if (key == "alt") {
                keys.meet(1);
                if (!null(field)) text(field, ignored);
            } else {
                check(field);
            }
        }
        if (!keys.met(0)) throw Unsure{};
    }
}

// The record's keys with how each is read (kept or only checked); `required` ones must be there.
struct Field {
    std::string_view name;
    bool required;
    // A plain function pointer, so the lambdas in the table cannot capture anything; whatever they
    // keep goes into the page. A reader has to read its value to the end, even one it discards.
    void (*read)(Value&, PageRecord&);
};

// The number is dropped, but the type still matters: it sets the range outside which the record is
// left to the full decoding.
template <typename T> void checkWhole(Value& value)
{
    whole<T>(value);
}
template <typename T> void checkOptionalWhole(Value& value)
{
    if (!null(value)) whole<T>(value);
}
void checkNumber(Value& value)
{
    value.get_double().value();
}
void checkText(Value& value)
{
    value.get_string().value();
}

// An entry's position is also its bit in `Keys`, so the table can grow to 64 entries at most;
// these 33 use bits 0 to 32. The array size must match the entries exactly, since a surplus slot
// would have an empty name and a null reader that an empty key in the JSON would call. A new field
// that the strategy reads needs a reader that stores it, not one that only checks.
const std::array<Field, 33> fields = {{
    {"url", true, [](Value& value, PageRecord& page) { text(value, page.url); }},
    {"depth", true, [](Value& value, PageRecord&) { checkWhole<int>(value); }},
    {"state", true, [](Value& value, PageRecord& page) { text(value, page.state); }},
    {"status", true, [](Value& value, PageRecord& page) { page.status = whole<int>(value); }},
    {"finalStatus", true, [](Value& value, PageRecord&) { checkWhole<int>(value); }},
    {"finalURL", true, [](Value& value, PageRecord& page) { text(value, page.finalURL); }},
    {"redirects", true, [](Value& value, PageRecord& page) { texts(value, &page.redirects); }},
    {"contentType", true, [](Value& value, PageRecord& page) { text(value, page.contentType); }},
    {"responseTime", true, [](Value& value, PageRecord&) { checkNumber(value); }},
    {"ttfb", false,
     [](Value& value, PageRecord&) {
         if (!null(value)) checkNumber(value);
     }},
    {"bytes", true, [](Value& value, PageRecord&) { checkWhole<std::int64_t>(value); }},
    {"title", true, [](Value& value, PageRecord& page) { text(value, page.title); }},
    {"description", true, [](Value& value, PageRecord&) { checkText(value); }},
    {"canonicals", true, [](Value& value, PageRecord& page) { texts(value, &page.canonicals); }},
    {"headings", true, [](Value& value, PageRecord& page) { page.headings = headingsOf(value); }},
    {"robots", true, [](Value& value, PageRecord& page) { texts(value, &page.robots); }},
    {"xRobots", true, [](Value& value, PageRecord& page) { text(value, page.xRobots); }},
    {"language", true, [](Value& value, PageRecord&) { checkText(value); }},
    {"viewport", true, [](Value& value, PageRecord&) { checkText(value); }},
    {"structuredData", true, [](Value& value, PageRecord&) { value.get_bool().value(); }},
    {"wordCount", true, [](Value& value, PageRecord& page) { page.wordCount = whole<std::int64_t>(value); }},
    {"contentHash", true, [](Value& value, PageRecord&) { checkText(value); }},
    {"images", true, [](Value& value, PageRecord&) { checkImages(value); }},
    {"error", false,
     [](Value& value, PageRecord& page) {
         // Null leaves the error absent, while an empty string gives an error that is present and
         // empty. The text is created first because `text` writes into an existing string.
         if (null(value)) return;
         page.error.emplace();
         text(value, *page.error);
     }},
    {"inSitemap", true, [](Value& value, PageRecord&) { value.get_bool().value(); }},
    {"foundOn", false,
     [](Value& value, PageRecord&) {
         if (!null(value)) checkText(value);
     }},
    {"attempts", false, [](Value& value, PageRecord&) { checkOptionalWhole<std::int64_t>(value); }},
    {"extras", false,
     [](Value& value, PageRecord& page) {
         // Null leaves the extras absent, whereas an empty object gives extras that are present
         // with their defaults.
         if (!null(value)) page.extras = extrasOf(value);
     }},
    {"linkScore", false,
     [](Value& value, PageRecord&) {
         if (!null(value)) checkNumber(value);
     }},
    {"weight", false, [](Value& value, PageRecord&) { checkOptionalWhole<std::int64_t>(value); }},
    {"inbound", true, [](Value& value, PageRecord&) { checkWhole<std::int64_t>(value); }},
    {"outbound", true, [](Value& value, PageRecord&) { checkWhole<std::int64_t>(value); }},
    {"issueCount", true, [](Value& value, PageRecord&) { checkWhole<std::int64_t>(value); }},
}};

} // namespace

// Gives none both for text that is broken and for text that is valid but unusual; the caller
// cannot tell the two apart and has to ask the full decoding.
std::optional<PageRecord> quick(std::string_view text)
{
    // The parser reads a little past the text's end, and a parser's buffers are reused record
    // after record; each reading thread keeps its own.
    thread_local ondemand::parser parser;
    thread_local std::string padded;
    // The copy keeps its capacity between calls, so later records of similar size need no
    // allocation. `iterate` gets the text's own length beside the padded one, so the zero bytes
    // added by `resize` are not taken for JSON.
    padded.assign(text);
    padded.resize(text.size() + simdjson::SIMDJSON_PADDING);
    try {
        ondemand::document document = parser.iterate(padded.data(), text.size(), padded.size());
        PageRecord page;
        Keys keys;
        for (auto member : document.get_object()) {
            const std::string_view key = member.unescaped_key();
            Value value = member.value();
            bool known = false;
            // The scan stops at the first matching name, so names in the table must be unique. A
            // key found nowhere is checked below and then ignored, without being tracked for
            // repeats.
            for (std::size_t index = 0; index < fields.size() && !known; ++index) {
                if (fields[index].name != key) continue;
                known = true;
                keys.meet(index);
                // A null optional member reads as absent; a null required one fails the record.
                fields[index].read(value, page);
            }
            if (!known) check(value);
        }
        // Anything after the record's object.
        if (!document.current_location().error()) return std::nullopt;
        // Absence shows only once all members are read. An optional field that was not met keeps
        // its default in `page`.
        for (std::size_t index = 0; index < fields.size(); ++index) {
            if (fields[index].required && !keys.met(index)) return std::nullopt;
        }
        return page;
    } catch (const Unsure&) {
        return std::nullopt;
    } catch (const simdjson::simdjson_error&) {
        return std::nullopt;
    }
}

PageRecord decode(const std::string& text)
{
    // A record from `quick` is partial, so callers should rely on no field beyond those it keeps,
    // whichever path gave the answer.
    if (auto page = quick(text)) return std::move(*page);
    return recordtext::decode<PageRecord>(text);
}

} // namespace talvix::strategyrecord
