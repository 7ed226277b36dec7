/*
 * Turns the text of an update feed into checked items and picks the one to offer. `parse` runs the
 * document through expat with a `FeedReader`, whose callbacks gather one `RawItem` at a time. When
 * the item's element closes, `checked` converts it to an `UpdateItem` or drops it, so one
 * malformed item doesn't cost the others. Broken XML throws instead and yields no items at all.
 * `choose` works on the finished list and keeps no state.
 */
#include "TalvixCore/Screens/Updates/UpdateFeed.h"

#include "TalvixCore/Foundation/Support/Base64.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Foundation/Support/Text.h"

#include <curl/curl.h>
#include <expat.h>

#include <charconv>
#include <climits>
#include <map>
#include <memory>

namespace talvix::UpdateFeed {

namespace {

// Expat hands namespaced names over as the namespace, this separator and the local name.
constexpr char separator = '|';
// Must use the separator the parser is created with, or none of our names would match. Names
// outside any namespace, such as `title` or `url`, arrive without a prefix.
const std::string ours = std::string(xmlNamespace) + separator;

constexpr std::size_t signatureBytes = 64;

// The length test makes the match exact: without it, a name of ours ending in `xversion` would
// pass for `version`.
bool isOurs(std::string_view name, std::string_view local)
{
    return name.size() == ours.size() + local.size() && name.starts_with(ours) && name.ends_with(local);
}

// Takes decimal digits only, after trimming: `12a` stops before the end, `-5` doesn't parse, a
// value beyond 64 bits is out of range, and 0 is refused.
std::optional<std::uint64_t> positiveNumber(std::string_view text)
{
    text = text::trimWhitespace(text);
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value == 0) return std::nullopt;
    return value;
}

std::optional<Date> rfc822Date(std::string_view text)
{
    const std::string value(text::trimWhitespace(text));
    if (value.empty()) return std::nullopt;
    // curl_getdate needs a terminated string, hence the copy, and answers -1 for a date it can't
    // read; the item then has no date but is kept.
    const time_t seconds = curl_getdate(value.c_str(), nullptr);
    if (seconds == -1) return std::nullopt;
    return Date::fromUnixSeconds(static_cast<double>(seconds));
}

std::optional<std::string> nonEmpty(std::string_view text)
{
    const std::string_view trimmed = text::trimWhitespace(text);
    if (trimmed.empty()) return std::nullopt;
    return std::string(trimmed);
}

// What one item's elements said, before it is checked.
struct RawItem {
    std::map<std::string, std::string> fields; // by element name as expat gives it
    std::optional<std::string> notesFormat;
    bool critical = false;
    bool informationOnly = false;
    bool hasEnclosure = false;
    std::map<std::string, std::string> enclosure; // attributes
};

std::optional<UpdateItem> checked(const RawItem& raw)
{
    auto field = [&](const std::string& name) -> std::string_view {
        const auto found = raw.fields.find(name);
        return found == raw.fields.end() ? std::string_view() : std::string_view(found->second);
    };
    const auto version = UpdateVersion::parse(text::trimWhitespace(field(ours + "version")));
    if (!version) return std::nullopt;

    UpdateItem item;
    item.version = *version;
    item.title = std::string(text::trimWhitespace(field("title")));
    item.date = rfc822Date(field("pubDate"));
    item.displayVersion = nonEmpty(field(ours + "displayVersion")).value_or(version->text());
    // Tests for presence, not content: an empty description still gives notes, and unlike the
    // other fields its whitespace is kept.
    if (raw.fields.count("description")) item.notes = std::string(field("description"));
    item.notesFormat = raw.notesFormat;
    item.notesLink = nonEmpty(field(ours + "notesLink"));
    item.critical = raw.critical;
    item.informationOnly = raw.informationOnly;
    item.infoLink = nonEmpty(field("link"));

    if (raw.hasEnclosure) {
        auto attribute = [&](const std::string& name) -> std::string_view {
            const auto found = raw.enclosure.find(name);
            return found == raw.enclosure.end() ? std::string_view() : std::string_view(found->second);
        };
        const auto url = nonEmpty(attribute("url"));
        const auto length = positiveNumber(attribute("length"));
        const auto signature = Base64::decode(text::trimWhitespace(attribute(ours + "signature")));
        // One unusable attribute drops the whole enclosure. With a length of `0`, say, the item
        // has none and is refused below unless it is information-only.
        if (url && length && signature && signature->size() == signatureBytes)
            item.enclosure =
                UpdateEnclosure{*url, *length, std::string(text::trimWhitespace(attribute("type"))), *signature};
    }
    if (!item.enclosure && !item.informationOnly) return std::nullopt;
    return item;
}

// Serves one document, since `read` finishes the parser and moves the items out. Expat reaches the
// object through the user data pointer, so it must stay at one address while parsing.
class FeedReader {
public:
    FeedReader() : parser_(XML_ParserCreateNS(nullptr, separator))
    {
        if (!parser_) throw TalvixError::update("The update feed couldn’t be read.");
        XML_SetUserData(parser_.get(), this);
        XML_SetElementHandler(parser_.get(), &FeedReader::onStart, &FeedReader::onEnd);
        XML_SetCharacterDataHandler(parser_.get(), &FeedReader::onText);
        XML_SetStartDoctypeDeclHandler(parser_.get(), &FeedReader::onDoctype);
        // No external entity handler is set, so nothing outside the document is ever loaded.
        XML_SetParamEntityParsing(parser_.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    }

    std::vector<UpdateItem> read(std::string_view document)
    {
        while (true) {
            // Expat takes the length as an int, so longer text would go in pieces with only the
            // last marked final. Within the limit set by `parse` one pass is enough. Empty text
            // also makes one final call, which expat rejects because there is no element.
            const std::size_t size = std::min<std::size_t>(document.size(), INT_MAX);
            const bool last = size == document.size();
            if (XML_Parse(parser_.get(), document.data(), static_cast<int>(size), last ? XML_TRUE : XML_FALSE) !=
                XML_STATUS_OK)
                throw TalvixError::update("The update feed isn’t valid XML (line " +
                                          std::to_string(XML_GetCurrentLineNumber(parser_.get())) + ").");
            if (last) break;
            document.remove_prefix(size);
        }
        if (!sawRSS_) throw TalvixError::update("The update feed isn’t an RSS feed.");
        return std::move(items_);
    }

private:
    // Stopping without the option to resume makes `XML_Parse` report an error, so `read` throws as
    // it does for malformed XML.
    static void onDoctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        // A feed has no use for declarations, and they are where entity tricks live.
        XML_StopParser(static_cast<FeedReader*>(self)->parser_.get(), XML_FALSE);
    }

    static void onStart(void* self, const XML_Char* name, const XML_Char** attributes)
    {
        auto& reader = *static_cast<FeedReader*>(self);
        const std::string element(name);
        ++reader.depth_;
        if (reader.depth_ == 1 && element == "rss") reader.sawRSS_ = true;
        if (!reader.item_) {
            if (element == "item") {
                reader.item_.emplace();
                reader.itemDepth_ = reader.depth_;
            }
            return;
        }
        // Only direct children of the item are fields. With the item at depth 3, an element at 4
        // opens a field; one at 5 inside a description opens nothing, and its text still joins the
        // description.
        if (reader.depth_ != reader.itemDepth_ + 1) return;
        reader.field_ = element;
        reader.text_.clear();
        if (element == "description") {
            for (const XML_Char** attribute = attributes; *attribute; attribute += 2)
                if (isOurs(attribute[0], "format")) reader.item_->notesFormat = std::string(attribute[1]);
        } else if (element == "enclosure") {
            reader.item_->hasEnclosure = true;
            for (const XML_Char** attribute = attributes; *attribute; attribute += 2)
                reader.item_->enclosure[attribute[0]] = attribute[1];
        } else if (isOurs(element, "critical")) {
            reader.item_->critical = true;
        } else if (isOurs(element, "informationOnly")) {
            reader.item_->informationOnly = true;
        }
    }

    static void onEnd(void* self, const XML_Char* name)
    {
        auto& reader = *static_cast<FeedReader*>(self);
        if (reader.item_) {
            // The depth is lowered only at the end of this method, so a closing element is
            // compared at the same depth it had in `onStart`.
            if (reader.depth_ == reader.itemDepth_) {
                if (auto item = checked(*reader.item_)) reader.items_.push_back(std::move(*item));
                reader.item_.reset();
            } else if (reader.depth_ == reader.itemDepth_ + 1 && reader.field_ == name) {
                // The first of a repeated element wins.
                reader.item_->fields.emplace(reader.field_, reader.text_);
                // With no field open, `onText` ignores the whitespace between elements.
                reader.field_.clear();
            }
        }
        --reader.depth_;
    }

    static void onText(void* self, const XML_Char* text, int length)
    {
        auto& reader = *static_cast<FeedReader*>(self);
        // Expat may deliver one element's text in several calls, so the pieces are appended.
        if (reader.item_ && !reader.field_.empty()) reader.text_.append(text, static_cast<std::size_t>(length));
    }

    struct ParserFree {
        void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
    };

    std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserFree> parser_;
    bool sawRSS_ = false;
    int depth_ = 0;
    int itemDepth_ = 0;
    std::optional<RawItem> item_;
    std::string field_;
    std::string text_;
    std::vector<UpdateItem> items_;
};

} // namespace

std::vector<UpdateItem> parse(std::string_view document)
{
    if (document.size() > maximumBytes) throw TalvixError::update("The update feed is too large.");
    return FeedReader().read(document);
}

// With build 210 running and 213 skipped, a plain 211 and 213 are both passed over, but a critical
// 211 is offered. The critical flag lifts only the skip: it neither brings back a build at or
// below the running one nor outranks a newer candidate.
std::optional<UpdateItem> choose(const std::vector<UpdateItem>& items, const UpdateVersion& running,
                                 const std::optional<UpdateVersion>& skipped)
{
    const UpdateItem* best = nullptr;
    for (const UpdateItem& item : items) {
        if (item.version <= running) continue;
        if (skipped && item.version <= *skipped && !item.critical) continue;
        if (!best || item.version > best->version) best = &item;
    }
    if (!best) return std::nullopt;
    return *best;
}

} // namespace talvix::UpdateFeed
