/*
 * Splits a line into styled runs with a left-to-right scan that calls itself for link labels and
 * delimited spans. Reader::read gathers plain text and hands it to emit, which appends to the one
 * runs list shared by the nested calls. readLink and readDelimited only look ahead; when they find
 * no complete construct, read keeps the marker as text. readInlineMarkdown checks the encoding
 * before the scan starts, and isWebAddress decides which addresses become links.
 */
#include "TalvixCore/Screens/Updates/InlineMarkdown.h"

#include "TalvixCore/Screens/Updates/ReleaseNotesText.h"

#include <cctype>

namespace talvix {

namespace {

// The cast matters because the cctype functions are undefined for negative values, which a plain
// char can hold for non-ASCII bytes.
bool isPunctuation(char c)
{
    return std::ispunct(static_cast<unsigned char>(c)) != 0;
}
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool isWordCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// The styles in force for one stretch of text. A nested read gets its own copy, so styles add up
// inward and end with their span: "**a *b* c**" gives strong, strong with emphasis, then strong
// again.
struct Style {
    bool emphasis = false;
    bool strong = false;
    bool code = false;
    bool strike = false;
    std::optional<std::string> link;
};

class Reader {
public:
    std::vector<InlineRun> runs;

    void read(std::string_view text, const Style& style)
    {
        std::string plain;
        // Sends out the text gathered so far in this call's style. It has to run before a nested
        // read or another emit, or later text would land ahead of earlier text in runs.
        auto flush = [&] {
            if (!plain.empty()) emit(std::move(plain), style);
            plain.clear();
        };
        std::size_t at = 0;
        while (at < text.size()) {
            const char c = text[at];
            // Only punctuation can be escaped; before a letter the backslash stays, so "C:\temp"
            // reads as written.
            if (c == '\\' && at + 1 < text.size() && isPunctuation(text[at + 1])) {
                plain.push_back(text[at + 1]);
                at += 2;
            } else if (c == '`') {
                const std::size_t run = runLength(text, at, '`');
                // Only a run of the same length closes the span, so "``a`b``" is code holding
                // "a`b".
                const std::size_t close = findRun(text, at + run, '`', run);
                if (close == std::string_view::npos) {
                    plain.append(text.substr(at, run));
                    at += run;
                    continue;
                }
                flush();
                Style code = style;
                code.code = true;
                emit(std::string(codeContent(text.substr(at + run, close - at - run))), code);
                at = close + run;
            } else if (c == '[') {
                if (const auto link = readLink(text, at)) {
                    flush();
                    Style linked = style;
                    // The label is read for styles either way. Any other address clears the link,
                    // including one inherited from an enclosing label.
                    linked.link =
                        isWebAddress(link->address) ? std::optional(std::string(link->address)) : std::nullopt;
                    read(link->label, linked);
                    at = link->end;
                } else {
                    plain.push_back(c);
                    ++at;
                }
            } else if (c == '<') {
                const std::size_t close = text.find('>', at + 1);
                const std::string_view inside =
                    close == std::string_view::npos ? std::string_view() : text.substr(at + 1, close - at - 1);
                // Anything else after "<", such as a tag or a comparison, stays text: only the "<"
                // is consumed and the scan goes on right behind it.
                if (!inside.empty() && isWebAddress(inside) && inside.find_first_of(" \t<") == std::string_view::npos) {
                    flush();
                    Style linked = style;
                    linked.link = std::string(inside);
                    emit(std::string(inside), linked);
                    at = close + 1;
                } else {
                    plain.push_back(c);
                    ++at;
                }
            } else if (c == '*' || c == '_' || (c == '~' && text.substr(at).starts_with("~~"))) {
                if (const auto span = readDelimited(text, at)) {
                    flush();
                    Style inner = style;
                    if (c == '~')
                        inner.strike = true;
                    else if (span->marker >= 2)
                        inner.strong = true;
                    // A marker of one gives emphasis, two gives strong, and three gives both.
                    if (c != '~' && span->marker != 2) inner.emphasis = true;
                    read(span->content, inner);
                    at = span->end;
                } else {
                    // The whole run becomes text at once. Taken one character at a time, "***a**"
                    // would be tried again from its second star and turn strong.
                    const std::size_t run = runLength(text, at, c);
                    plain.append(text.substr(at, run));
                    at += run;
                }
            } else {
                plain.push_back(c);
                ++at;
            }
        }
        flush();
    }

private:
    void emit(std::string text, const Style& style)
    {
        if (text.empty()) return;
        InlineRun run{std::move(text), style.emphasis, style.strong, style.code, style.strike, style.link};
        // Neighbours of one style read as one run.
        if (!runs.empty()) {
            InlineRun& last = runs.back();
            if (last.emphasis == run.emphasis && last.strong == run.strong && last.code == run.code &&
                last.strike == run.strike && last.link == run.link) {
                // This happens when a construct adds no style: a link to a refused address
                // followed by plain text ends up as one run.
                last.text += run.text;
                return;
            }
        }
        runs.push_back(std::move(run));
    }

    static std::size_t runLength(std::string_view text, std::size_t at, char c)
    {
        std::size_t end = at;
        while (end < text.size() && text[end] == c)
            ++end;
        return end - at;
    }

    // The next run of exactly `length` copies of `c` at or after `from`.
    static std::size_t findRun(std::string_view text, std::size_t from, char c, std::size_t length)
    {
        while (from < text.size()) {
            const std::size_t found = text.find(c, from);
            if (found == std::string_view::npos) return found;
            const std::size_t run = runLength(text, found, c);
            if (run == length) return found;
            // Steps over the whole run, so the tail of a longer run is never taken for a shorter
            // one.
            from = found + run;
        }
        return std::string_view::npos;
    }

    // A code span loses one space at each end when it has one at both and is not all spaces.
    static std::string_view codeContent(std::string_view content)
    {
        if (content.size() >= 2 && content.front() == ' ' && content.back() == ' ' &&
            content.find_first_not_of(' ') != std::string_view::npos)
            return content.substr(1, content.size() - 2);
        return content;
    }

    // Both views point into the text being read and are valid only as long as it is; end is the
    // position just after the closing parenthesis.
    struct Link {
        std::string_view label;
        std::string_view address;
        std::size_t end;
    };

    // "[label](address)", brackets in the label balanced, no white space in the address.
    static std::optional<Link> readLink(std::string_view text, std::size_t open)
    {
        int depth = 0;
        for (std::size_t at = open; at < text.size(); ++at) {
            if (text[at] == '\\') {
                // Skips the escaped character, so "\]" neither closes the label nor changes the
                // depth.
                ++at;
                continue;
            }
            if (text[at] == '[') ++depth;
            // The depth drops only at a "]", and the label ends where it reaches zero: in "[a [b]
            // c](x)" the depth goes 1, 2, 1, 0.
            if (text[at] != ']' || --depth != 0) continue;
            if (at + 1 >= text.size() || text[at + 1] != '(') return std::nullopt;
            const std::size_t close = text.find(')', at + 2);
            if (close == std::string_view::npos) return std::nullopt;
            const std::string_view address = text.substr(at + 2, close - at - 2);
            if (address.find_first_of(" \t") != std::string_view::npos) return std::nullopt;
            return Link{text.substr(open + 1, at - open - 1), address, close + 1};
        }
        return std::nullopt;
    }

    struct Delimited {
        std::size_t marker; // 1 emphasis, 2 strong (or strike), 3 both
        std::string_view content;
        std::size_t end;
    };

    // An opening run of "*", "_" or "~~" followed by text, and the same run closing it: the opener
    // is not followed by white space, the closer not preceded by it; "_" never opens or closes
    // inside a word, so snake_case stays as written.
    static std::optional<Delimited> readDelimited(std::string_view text, std::size_t at)
    {
        const char c = text[at];
        const std::size_t run = runLength(text, at, c);
        // Strike takes exactly two tildes, the other markers one to three characters; a longer run
        // such as "****" opens nothing.
        if (c == '~' ? run != 2 : run > 3) return std::nullopt;
        const std::size_t start = at + run;
        if (start >= text.size() || isSpace(text[start])) return std::nullopt;
        if (c == '_' && at > 0 && isWordCharacter(text[at - 1])) return std::nullopt;
        // Starting one past the first character keeps the content from being empty. A run that
        // cannot close is passed over and the search goes on behind it.
        for (std::size_t from = start + 1; from <= text.size();) {
            const std::size_t close = findRun(text, from, c, run);
            if (close == std::string_view::npos) return std::nullopt;
            const std::size_t after = close + run;
            // In "_a_b_" the middle underscore is followed by a word character and is passed over,
            // so the content is "a_b".
            const bool closes =
                !isSpace(text[close - 1]) && !(c == '_' && after < text.size() && isWordCharacter(text[after]));
            if (closes) return Delimited{run, text.substr(start, close - start), after};
            from = after;
        }
        return std::nullopt;
    }
};

} // namespace

std::optional<std::vector<InlineRun>> readInlineMarkdown(std::string_view text)
{
    // The scan works on bytes. Markers are single-byte characters, so in valid UTF-8 a cut at a
    // marker never splits a longer character.
    if (!ReleaseNotesText::isUTF8(text)) return std::nullopt;
    Reader reader;
    reader.read(text, {});
    return std::move(reader.runs);
}

bool isWebAddress(std::string_view address)
{
    auto startsWithNoCase = [&](std::string_view prefix) {
        if (address.size() <= prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(address[i])) != prefix[i]) return false;
        return true;
    };
    return startsWithNoCase("https://") || startsWithNoCase("http://");
}

} // namespace talvix
