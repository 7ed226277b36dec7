/*
 * One forward pass over the markup finds tags and text and reports them to a model of the parser's
 * open elements. For each token the model answers with end tags to put in front of it, or with a
 * request to leave it out, and the scanner carries that answer into an output string. Nothing is
 * copied until the first change, so markup within the limits yields no result string. Order
 * matters: the model's state after a start tag decides whether the characters that follow are raw
 * text, CDATA or more markup.
 */
#include "TalvixCore/Analysis/Analyzer/MarkupLimiter.h"

#include <unordered_set>
#include <vector>

#include <gumbo.h>

#include "TalvixCore/Analysis/Analyzer/ASCIIText.h"
#include "TalvixCore/Analysis/Analyzer/MarkupTreeModel.h"

namespace talvix {

namespace {

// Plain ranges give the same result in every locale and accept negative char values, for which
// std::isalpha is undefined.
bool isASCIIAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Tags inside these elements do not count, so markup() jumps to the matching end tag. Plaintext is
// not listed because no end tag closes it; markup() ends the scan there.
bool isRawText(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_XMP:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_NOEMBED:
    case GUMBO_TAG_NOFRAMES:
    case GUMBO_TAG_TEXTAREA:
    case GUMBO_TAG_TITLE:
        return true;
    default:
        return false;
    }
}

// Folds the bytes in order into 64 bits; unsigned overflow simply wraps. The cast to std::uint8_t
// keeps bytes from 0x80 up from being sign-extended over the high bits.
std::uint64_t fingerprint(std::string_view text)
{
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (const char c : text)
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 0x100000001B3ULL;
    return hash;
}

// Offsets count from the start of html_, so a kept attribute is copied out exactly as written,
// quotes included.
struct Attribute {
    std::string_view name;
    std::size_t begin; // the whole attribute, name to end of value
    std::size_t end;
};

struct Tag {
    std::string_view name;
    GumboTag tag = GUMBO_TAG_UNKNOWN;
    bool selfClosing = false;
    std::size_t attributeCount = 0; // the attributes themselves are in Scanner::attributes_
    // Everything from here to `end`, the closing ">" included, is the text that startTag
    // fingerprints.
    std::size_t nameEnd = 0;
    std::size_t begin = 0; // at "<"
    std::size_t end = 0;   // after ">"
    bool complete = false; // false when the text ends inside the tag
};

// Good for one run: the model and the copy position are not reset, and run() moves the output
// away. The text behind html_ has to outlive the scanner, which holds only a view.
class Scanner {
public:
    explicit Scanner(std::string_view html) : html_(html) {}

    std::optional<std::string> run()
    {
        std::size_t position = 0;
        while (position < html_.size()) {
            const std::size_t open = html_.find('<', position);
            const std::size_t textEnd = open == std::string_view::npos ? html_.size() : open;
            text(position, textEnd);
            // A "<" as the very last character opens nothing, and markup() needs a character after
            // it.
            if (open == std::string_view::npos || open + 1 >= html_.size()) break;
            position = markup(open);
        }
        if (!rewritten_) return std::nullopt;
        output_.append(html_.substr(copied_));
        return std::move(output_);
    }

private:
    // One call stands for the whole run of text, since it reopens everything that is pending. Any
    // end tags go directly before the first visible character.
    void text(std::size_t begin, std::size_t end)
    {
        for (std::size_t i = begin; i < end; ++i) {
            if (!ascii::isSpace(html_[i])) {
                apply(model_.text(), i, i);
                return;
            }
        }
    }

    // Reads the markup that starts at `open` ("<") and returns where scanning goes on.
    std::size_t markup(std::size_t open)
    {
        const char next = html_[open + 1];
        if (next == '!') return declaration(open);
        if (next == '?') return skipPast('>', open + 2);
        if (next == '/') {
            if (open + 2 < html_.size() && isASCIIAlpha(html_[open + 2])) {
                const Tag tag = readTag(open, open + 2);
                if (tag.complete) apply(model_.endTag(tag.tag, tag.name), tag.begin, tag.end);
                return tag.end;
            }
            return skipPast('>', open + 2);
        }
        if (!isASCIIAlpha(next)) {
            // A "<" before anything else, as in "a <3 b", is plain text; scanning resumes one
            // character on.
            apply(model_.text(), open, open);
            return open + 1;
        }
        const Tag tag = readTag(open, open + 1);
        if (!tag.complete) return html_.size();
        startTag(tag);
        // Asked after startTag, so the tag itself counts: a title inside svg is foreign, and its
        // content is scanned as markup.
        if (!model_.inForeignContent()) {
            if (tag.tag == GUMBO_TAG_PLAINTEXT) return html_.size();
            if (isRawText(tag.tag)) return rawTextEnd(tag.name, tag.end);
        }
        return tag.end;
    }

    void startTag(const Tag& tag)
    {
        // Only formatting elements are compared by their attributes; hashing every tag's would
        // cost a pass over most of the markup.
        const std::uint64_t key = MarkupTreeModel::needsAttributesKey(tag.tag)
                                      ? fingerprint(html_.substr(tag.nameEnd, tag.end - tag.nameEnd))
                                      : 0;
        const auto rewrite = model_.startTag({tag.tag, tag.name, key, tag.selfClosing});
        // The count includes repeated names, so 300 copies of one attribute also lead here and
        // leave a single one. The end tags go in first, at tag.begin, and the trimmed tag follows
        // them.
        if (!rewrite.drop && tag.attributeCount > static_cast<std::size_t>(MarkupLimiter::maximumAttributes)) {
            apply(rewrite, tag.begin, tag.begin);
            replace(tag.begin, tag.end, trimmedAttributes(tag));
            return;
        }
        apply(rewrite, tag.begin, tag.end);
    }

    // Inserts the end tags the model asks for before the token at [begin, end), and drops the
    // token when it says so.
    void apply(const MarkupTreeModel::Rewrite& rewrite, std::size_t begin, std::size_t end)
    {
        // A dropped token can still need end tags before it, as reopening formatting elements may
        // have reached the cap first.
        if (rewrite.drop) {
            replace(begin, end, rewrite.insertBefore);
        } else if (!rewrite.insertBefore.empty()) {
            replace(begin, begin, rewrite.insertBefore);
        }
    }

    std::size_t declaration(std::size_t open)
    {
        const std::string_view rest = html_.substr(open);
        if (rest.starts_with("<!--")) {
            // These two short forms are complete, empty comments. A search for "-->" from open + 4
            // would miss their end and swallow the markup behind them.
            if (rest.starts_with("<!-->")) return open + 5;
            if (rest.starts_with("<!--->")) return open + 6;
            const std::size_t close = html_.find("-->", open + 4);
            return close == std::string_view::npos ? html_.size() : close + 3;
        }
        if (model_.inForeignContent() && rest.starts_with("<![CDATA[")) {
            const std::size_t close = html_.find("]]>", open + 9);
            return close == std::string_view::npos ? html_.size() : close + 3;
        }
        return skipPast('>', open + 2);
    }

    std::size_t skipPast(char c, std::size_t from) const
    {
        const std::size_t found = html_.find(c, from);
        return found == std::string_view::npos ? html_.size() : found + 1;
    }

    // The position of the end tag that closes a raw-text element named `name`.
    std::size_t rawTextEnd(std::string_view name, std::size_t from) const
    {
        std::size_t position = from;
        while (true) {
            const std::size_t close = html_.find("</", position);
            if (close == std::string_view::npos) return html_.size();
            const std::size_t after = close + 2 + name.size();
            // The name has to end here: for title, "</TITLE >" matches and "</titles>" does not.
            // The result points at the "<", so run() next reads the end tag as markup and the
            // model sees it.
            if (after <= html_.size() && ascii::equalsIgnoringCase(html_.substr(close + 2, name.size()), name) &&
                (after == html_.size() || ascii::isSpace(html_[after]) || html_[after] == '/' || html_[after] == '>'))
                return close;
            position = close + 2;
        }
    }

    // Refills attributes_, so trimmedAttributes() has to run before the next call. A tag cut off
    // by the end of the text comes back with `complete` false.
    Tag readTag(std::size_t open, std::size_t nameBegin)
    {
        Tag tag;
        tag.begin = open;
        attributes_.clear();
        std::size_t i = nameBegin;
        while (i < html_.size() && !ascii::isSpace(html_[i]) && html_[i] != '/' && html_[i] != '>')
            ++i;
        tag.name = html_.substr(nameBegin, i - nameBegin);
        tag.nameEnd = i;
        tag.tag = gumbo_tagn_enum(tag.name.data(), static_cast<unsigned>(tag.name.size()));
        while (i < html_.size()) {
            const char c = html_[i];
            if (ascii::isSpace(c)) {
                ++i;
                continue;
            }
            if (c == '>') {
                tag.end = i + 1;
                tag.complete = true;
                return tag;
            }
            if (c == '/') {
                if (i + 1 < html_.size() && html_[i + 1] == '>') {
                    tag.selfClosing = true;
                    tag.end = i + 2;
                    tag.complete = true;
                    return tag;
                }
                ++i;
                continue;
            }
            const std::size_t attributeBegin = i;
            ++i; // a first "=" belongs to the name
            while (i < html_.size() && !ascii::isSpace(html_[i]) && html_[i] != '/' && html_[i] != '>' &&
                   html_[i] != '=')
                ++i;
            const std::string_view name = html_.substr(attributeBegin, i - attributeBegin);
            // Spaces may stand before the "=". `i` moves past them only when one follows, so "a b"
            // gives two attributes and "a = b" one.
            std::size_t afterName = i;
            while (afterName < html_.size() && ascii::isSpace(html_[afterName]))
                ++afterName;
            if (afterName < html_.size() && html_[afterName] == '=') {
                i = afterName + 1;
                while (i < html_.size() && ascii::isSpace(html_[i]))
                    ++i;
                if (i < html_.size() && (html_[i] == '"' || html_[i] == '\'')) {
                    const std::size_t close = html_.find(html_[i], i + 1);
                    i = close == std::string_view::npos ? html_.size() : close + 1;
                } else {
                    // A slash belongs to an unquoted value: in "<a href=/x/>" the value is "/x/"
                    // and the tag is not self-closing.
                    while (i < html_.size() && !ascii::isSpace(html_[i]) && html_[i] != '>')
                        ++i;
                }
            }
            attributes_.push_back({name, attributeBegin, i});
            ++tag.attributeCount;
        }
        tag.end = html_.size();
        return tag;
    }

    std::string trimmedAttributes(const Tag& tag) const
    {
        std::unordered_set<std::string> seen;
        std::string rewritten = "<";
        rewritten.append(tag.name);
        for (const auto& attribute : attributes_) {
            std::string name(attribute.name);
            for (char& c : name)
                c = ascii::lower(c);
            // The first of several equal names wins, whatever its case: "ID=1 id=2" keeps "ID=1".
            if (!seen.insert(std::move(name)).second) continue;
            rewritten += ' ';
            rewritten.append(html_.substr(attribute.begin, attribute.end - attribute.begin));
            if (seen.size() >= static_cast<std::size_t>(MarkupLimiter::maximumAttributes)) break;
        }
        // The space keeps the slash out of an unquoted last value: a=b would otherwise become
        // "b/".
        rewritten.append(tag.selfClosing ? " />" : ">");
        return rewritten;
    }

    // Copies the untouched text since the last change, then `text`, and continues from `end`.
    // Calls have to come in document order, with `begin` not before copied_. For "ab<b>",
    // replace(2, 2, "</i>") gives "ab</i>" and leaves "<b>" to be copied later.
    void replace(std::size_t begin, std::size_t end, std::string_view text)
    {
        output_.append(html_.substr(copied_, begin - copied_));
        output_.append(text);
        copied_ = end;
        rewritten_ = true;
    }

    std::string_view html_;
    MarkupTreeModel model_;
    std::vector<Attribute> attributes_; // of the tag read last
    std::string output_;
    std::size_t copied_ = 0;
    bool rewritten_ = false;
};

} // namespace

std::optional<std::string> MarkupLimiter::limit(std::string_view html)
{
    return Scanner(html).run();
}

} // namespace talvix
