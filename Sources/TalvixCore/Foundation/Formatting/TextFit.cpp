#include "TalvixCore/Foundation/Formatting/TextFit.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <unordered_map>

#include "TalvixCore/Foundation/Formatting/Graphemes.h"

namespace talvix::TextFit {
namespace {

// The characters of a text as byte offsets: character k spans [bounds[k], bounds[k + 1]).
std::vector<std::size_t> boundsOf(std::string_view text)
{
    std::vector<std::size_t> bounds{0};
    for (const std::string_view character : graphemes(text))
        bounds.push_back(static_cast<std::size_t>(character.data() + character.size() - text.data()));
    return bounds;
}

// The largest n in [0, most] for which `fits(n)` holds, when it holds for every smaller n too.
template <typename Fits> std::size_t largest(std::size_t most, Fits fits)
{
    std::size_t low = 0;
    std::size_t high = most;
    while (low < high) {
        const std::size_t middle = low + (high - low + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

std::string joinedAround(std::string_view head, std::string_view tail)
{
    std::string joined(head);
    joined += ellipsis;
    joined += tail;
    return joined;
}

// The last segment says nothing of its own: an index page or the empty one after a closing slash.
bool generic(std::string_view segment)
{
    if (segment.empty()) return true;
    const std::size_t dot = segment.find('.');
    const std::string_view stem = segment.substr(0, dot);
    return stem == "index" || stem == "default";
}

struct Parts {
    std::string_view start;               // "https://host" or "/first"; may be empty
    std::vector<std::string_view> middle; // the segments between, each without its slashes
    std::string_view end;                 // the last one or two segments, with query and fragment
    std::string_view plainTail;           // the end's part that says least: "/index.html" or ".html"
};

// Splits an address into its start, its middle segments and its end; none when it has no slash
// after its start to cut at.
std::optional<Parts> partsOf(std::string_view text)
{
    std::size_t pathAt = 0;
    if (const std::size_t scheme = text.find("://"); scheme != std::string_view::npos)
        pathAt = std::min(text.find('/', scheme + 3), text.size());
    const std::size_t queryAt = std::min(text.find_first_of("?#", pathAt), text.size());
    const std::string_view path = text.substr(pathAt, queryAt - pathAt);
    std::vector<std::string_view> segments;
    for (std::size_t at = 0; at < path.size();) {
        if (path[at] != '/') {
            // A path that does not begin with a slash: its first segment is the start itself.
            const std::size_t next = std::min(path.find('/', at), path.size());
            segments.push_back(path.substr(at, next - at));
            at = next;
            continue;
        }
        const std::size_t next = std::min(path.find('/', at + 1), path.size());
        segments.push_back(path.substr(at + 1, next - at - 1));
        at = next;
        if (at == path.size() - 1) {
            segments.push_back(path.substr(path.size())); // the empty one after the closing slash
            break;
        }
    }
    Parts parts;
    std::size_t first = 0;
    if (pathAt > 0) {
        parts.start = text.substr(0, pathAt);
    } else if (!segments.empty() && segments.size() > 1) {
        parts.start = text.substr(0, static_cast<std::size_t>(segments[0].data() + segments[0].size() - text.data()));
        first = 1;
    }
    if (segments.size() <= first) return std::nullopt;
    std::size_t last = segments.size() - 1;
    if (generic(segments[last]) && last > first) --last;
    const std::size_t endAt = static_cast<std::size_t>(segments[last].data() - text.data());
    // The slash before the end belongs to it.
    parts.end = text.substr(endAt > 0 && text[endAt - 1] == '/' ? endAt - 1 : endAt);
    for (std::size_t index = first; index < last; ++index)
        parts.middle.push_back(segments[index]);
    if (last + 1 < segments.size()) {
        parts.plainTail = text.substr(static_cast<std::size_t>(segments[last + 1].data() - text.data()) - 1);
    } else if (const std::size_t dot = segments[last].rfind('.');
               dot != std::string_view::npos && dot > 0 && segments[last].size() - dot <= 6) {
        parts.plainTail = text.substr(static_cast<std::size_t>(segments[last].data() - text.data()) + dot);
    }
    return parts;
}

// The end's own name within `room`, before "/…" standing for an index page's file name, or before
// its plain tail: first with both ends of the name ("…/asyn…cess.html", "…/c-api/…"), then
// with its last characters alone ("…-A.html"). Pages of one folder often share the start of their
// names and differ at its end ("genindex-A", "genindex-B"), so the end stays longest. None when
// too little of the name would show.
std::optional<std::string> ownName(const Parts& parts, double room, const Measure& measure)
{
    if (parts.plainTail.empty()) return std::nullopt;
    const std::string_view named = parts.end.substr(0, parts.end.size() - parts.plainTail.size());
    const std::string_view slash = named.starts_with('/') ? named.substr(0, 1) : std::string_view();
    const std::string_view own = named.substr(slash.size());
    const auto bounds = boundsOf(own);
    const std::size_t length = bounds.size() - 1;
    if (length == 0) return std::nullopt;
    // An index page is named by its folder: "/…" stands for the file name every folder has before
    // that name takes room from the folder's ("…/distributing/…", not "…/distr…ting/index.html").
    std::vector<std::string> tails;
    if (parts.plainTail.size() > 2 && parts.plainTail.starts_with('/')) tails.push_back("/" + std::string(ellipsis));
    tails.emplace_back(parts.plainTail);

    // A name's first word names its family ("asyncio-"), its end the member: the first word stays
    // whole when it leaves room for a few characters of the end.
    const std::size_t firstWord = [&] {
        for (std::size_t index = 0; index < length; ++index) {
            const std::string_view character = own.substr(bounds[index], bounds[index + 1] - bounds[index]);
            if (character == "-" || character == "_" || character == ".") return index + 1;
        }
        return length;
    }();
    const auto bothEnds = [&](std::size_t n, const std::string& tail) {
        std::string shown(ellipsis);
        shown += slash;
        if (n >= length) {
            shown += own;
        } else {
            std::size_t head = (n + 1) / 2;
            if (firstWord > head && firstWord + 3 <= n) head = firstWord;
            shown += joinedAround(own.substr(0, bounds[head]), own.substr(bounds[length - (n - head)]));
        }
        return shown + tail;
    };
    for (const auto& tail : tails) {
        // With its own tail the whole end was tried already.
        const std::size_t most = tail == parts.plainTail ? length - 1 : length;
        const std::size_t kept = largest(most, [&](std::size_t n) { return n == 0 || measure(bothEnds(n, tail)) <= room; });
        if (kept >= std::min<std::size_t>(length, 3) && kept > 0) return bothEnds(kept, tail);
    }

    const auto namedBounds = boundsOf(named);
    const std::size_t namedLength = namedBounds.size() - 1;
    const auto lastCharacters = [&](std::size_t n, const std::string& tail) {
        return joinedAround({}, std::string(named.substr(namedBounds[namedLength - n])) + tail);
    };
    for (const auto& tail : tails) {
        const std::size_t kept =
            largest(namedLength, [&](std::size_t n) { return n == 0 || measure(lastCharacters(n, tail)) <= room; });
        if (kept >= std::min<std::size_t>(namedLength, 2) && kept > 0) return lastCharacters(kept, tail);
    }
    return std::nullopt;
}

std::string balanced(std::string_view text, double room, const Measure& measure)
{
    const auto bounds = boundsOf(text);
    const std::size_t count = bounds.size() - 1;
    const auto around = [&](std::size_t kept) {
        const std::size_t head = (kept + 1) / 2;
        return joinedAround(text.substr(0, bounds[head]), text.substr(bounds[count - (kept - head)]));
    };
    const std::size_t kept =
        largest(count == 0 ? 0 : count - 1, [&](std::size_t n) { return measure(around(n)) <= room; });
    return kept == 0 ? std::string() : around(kept);
}

bool isDigit(std::string_view character)
{
    return character.size() == 1 && character[0] >= '0' && character[0] <= '9';
}

// The separators that digit grouping and decimals put between digits: ",", ".", "'", "’", the
// no-break space and the narrow one.
bool separatesDigits(std::string_view character)
{
    return character == "," || character == "." || character == "'" || character == "\u2019" ||
           character == "\u00A0" || character == "\u202F";
}

// The cutting places of a text as byte offsets, as `boundsOf` gives them, but none inside a
// number: its digits and the separators between them go whole.
std::vector<std::size_t> wholeNumberBounds(std::string_view text)
{
    const auto characters = graphemes(text);
    std::vector<std::size_t> bounds{0};
    const auto end = [&](std::size_t index) {
        return static_cast<std::size_t>(characters[index].data() + characters[index].size() - text.data());
    };
    for (std::size_t index = 0; index < characters.size(); ++index) {
        if (isDigit(characters[index])) {
            while (index + 1 < characters.size() &&
                   (isDigit(characters[index + 1]) ||
                    (index + 2 < characters.size() && separatesDigits(characters[index + 1]) &&
                     isDigit(characters[index + 2]))))
                ++index;
        }
        bounds.push_back(end(index));
    }
    return bounds;
}

// The words of a line of text joined by one blank each, as wrapping joins them.
std::string wordsOf(std::string_view paragraph)
{
    std::string joined;
    for (std::size_t at = 0; at < paragraph.size();) {
        if (paragraph[at] == ' ') {
            ++at;
            continue;
        }
        const std::size_t end = std::min(paragraph.find(' ', at), paragraph.size());
        if (!joined.empty()) joined += ' ';
        joined += paragraph.substr(at, end - at);
        at = end;
    }
    return joined;
}

} // namespace

std::string evidence(std::string_view text, double room, const Measure& measure)
{
    if (measure(text) <= room) return std::string(text);
    const auto bounds = wholeNumberBounds(text);
    const std::size_t units = bounds.size() - 1;
    const auto around = [&](std::size_t head, std::size_t tail) {
        return joinedAround(text.substr(0, bounds[head]), text.substr(bounds[units - tail]));
    };
    // The end first, up to its last number where that fits: the measure stands there. Then each
    // side takes one more unit in turn while the whole still fits; a number too wide for what is
    // left stops its side, and the other goes on.
    const auto isNumber = [&](std::size_t unit) { return isDigit(text.substr(bounds[unit], 1)); };
    std::size_t head = 0;
    std::size_t tail = 0;
    std::size_t lastNumber = units;
    for (std::size_t unit = units; unit-- > 0;)
        if (isNumber(unit)) {
            lastNumber = unit;
            break;
        }
    while (lastNumber < units && units - tail > lastNumber && tail + 1 < units &&
           measure(around(0, tail + 1)) <= room)
        ++tail;
    if (lastNumber < units && units - tail > lastNumber) tail = 0; // it does not fit: balanced instead
    for (bool grew = true; grew;) {
        grew = false;
        if (head + tail + 1 < units && measure(around(head + 1, tail)) <= room) {
            ++head;
            grew = true;
        }
        if (head + tail + 1 < units && measure(around(head, tail + 1)) <= room) {
            ++tail;
            grew = true;
        }
    }
    return head + tail == 0 ? std::string() : around(head, tail);
}

std::string address(std::string_view text, double room, const Measure& measure)
{
    if (measure(text) <= room) return std::string(text);
    if (const auto parts = partsOf(text); parts && !parts->start.empty()) {
        // Whole segments out of the middle, the ones nearest the end kept longest.
        for (std::size_t keep = parts->middle.size(); keep-- > 0;) {
            std::string shown(parts->start);
            shown += '/';
            shown += ellipsis;
            for (std::size_t index = parts->middle.size() - keep; index < parts->middle.size(); ++index) {
                shown += '/';
                shown += parts->middle[index];
            }
            shown += parts->end;
            if (measure(shown) <= room) return shown;
        }
        // A host too long to show whole keeps its beginning before "…" and the end, so that an
        // address typed wrong still shows where it was meant to go. A folder is never cut so:
        // "/3.1…" would read as another version, and "/3.11…/" as a folder of its own.
        if (const std::size_t scheme = parts->start.find("://"); scheme != std::string_view::npos) {
            const auto bounds = boundsOf(parts->start);
            // The scheme and at least four characters of the host: less tells no host apart.
            const std::size_t least = boundsOf(parts->start.substr(0, scheme + 3)).size() - 1 + 4;
            const auto cut = [&](std::size_t n) { return joinedAround(parts->start.substr(0, bounds[n]), parts->end); };
            const std::size_t kept = largest(bounds.size() - 2, [&](std::size_t n) { return n <= least || measure(cut(n)) <= room; });
            if (kept >= least && measure(cut(kept)) <= room) return cut(kept);
        }
        // Without room for both, the end tells the pages of one folder apart; the start does not.
        if (const std::string shown = joinedAround({}, parts->end); measure(shown) <= room) return shown;
        if (auto shown = ownName(*parts, room, measure)) return *shown;
    }
    return balanced(text, room, measure);
}

std::vector<std::string> sentence(std::string_view text, double room, const Measure& measure)
{
    std::vector<std::string> lines;
    // Each character's width alone, measured once: in a room narrower than most characters, every
    // character of the text is tried alone, and a text repeats its letters.
    std::unordered_map<std::string_view, double> alone;
    const auto aloneWidth = [&](std::string_view character) {
        const auto [known, added] = alone.try_emplace(character, 0.0);
        if (added) known->second = measure(character);
        return known->second;
    };
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t lineEnd = std::min(text.find('\n', at), text.size());
        const std::string_view paragraph = text.substr(at, lineEnd - at);
        std::string line;
        const auto flush = [&] {
            lines.push_back(line);
            line.clear();
        };
        // A paragraph that fits whole is one line, its words one blank apart: measured once rather
        // than word by word, as a tile's note or a row's meaning usually fits.
        if (const std::string whole = wordsOf(paragraph); !whole.empty() && measure(whole) <= room) {
            lines.push_back(whole);
            at = lineEnd + 1;
            continue;
        }
        std::size_t wordAt = 0;
        while (wordAt < paragraph.size()) {
            if (paragraph[wordAt] == ' ') {
                ++wordAt;
                continue;
            }
            const std::size_t wordEnd = std::min(paragraph.find(' ', wordAt), paragraph.size());
            const std::string_view word = paragraph.substr(wordAt, wordEnd - wordAt);
            wordAt = wordEnd;
            const std::string joined = line.empty() ? std::string(word) : line + " " + std::string(word);
            if (measure(joined) <= room) {
                line = joined;
                continue;
            }
            // The word begins the next line, whole where it fits there.
            if (!line.empty()) {
                flush();
                if (measure(word) <= room) {
                    line = std::string(word);
                    continue;
                }
            }
            // A word wider than a whole line goes onto lines of its own, broken between characters.
            // A piece whose first character alone is wider than the room is that character, with
            // no search for more: layouts ask for rooms that narrow while they settle.
            const auto bounds = boundsOf(word);
            const std::size_t count = bounds.size() - 1;
            const auto piece = [&](std::size_t first, std::size_t end) {
                return word.substr(bounds[first], bounds[end] - bounds[first]);
            };
            std::size_t from = 0; // the first character not yet on a line
            while (count - from > 1) {
                std::size_t kept = 1;
                if (aloneWidth(piece(from, from + 1)) <= room) {
                    if (measure(piece(from, count)) <= room) break;
                    kept = std::max<std::size_t>(1, largest(count - from, [&](std::size_t n) {
                                                     return measure(piece(from, from + n)) <= room;
                                                 }));
                    if (kept >= count - from) break;
                }
                lines.emplace_back(piece(from, from + kept));
                from += kept;
            }
            line = std::string(piece(from, count));
        }
        if (!line.empty() || paragraph.empty()) flush();
        at = lineEnd + 1;
    }
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

std::vector<std::string> wrapped(std::string_view text, double room, const Measure& measure, std::size_t lines)
{
    if (text.empty() || lines == 0) return {};
    // Words, each whole: a name breaks between its words, never inside one.
    std::vector<std::string_view> words;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    std::vector<std::string> shown;
    std::size_t next = 0;
    while (next < words.size() && shown.size() + 1 < lines) {
        std::string line(words[next]);
        if (measure(line) > room) break; // a word too wide goes on the last line, shortened
        ++next;
        while (next < words.size() && measure(line + " " + std::string(words[next])) <= room)
            line += " " + std::string(words[next++]);
        shown.push_back(std::move(line));
    }
    if (next < words.size()) {
        std::string rest(words[next]);
        for (std::size_t index = next + 1; index < words.size(); ++index)
            rest += " " + std::string(words[index]);
        if (std::string last = shortened(rest, room, measure); !last.empty()) shown.push_back(std::move(last));
    }
    return shown;
}

std::string label(std::string_view text, double room, const Measure& measure)
{
    return measure(text) <= room ? std::string(text) : std::string();
}

std::string shortened(std::string_view text, double room, const Measure& measure)
{
    if (measure(text) <= room) return std::string(text);
    // Cut only between whole numbers, and with no blank left hanging before the ellipsis.
    const auto bounds = wholeNumberBounds(text);
    const auto cutAfter = [&](std::size_t units) {
        std::string_view head = text.substr(0, bounds[units]);
        while (!head.empty() && head.back() == ' ')
            head.remove_suffix(1);
        return head;
    };
    const std::size_t kept = largest(bounds.size() - 1, [&](std::size_t n) {
        return n == 0 || measure(joinedAround(cutAfter(n), {})) <= room;
    });
    const std::string_view head = cutAfter(kept);
    return head.empty() ? std::string() : joinedAround(head, {});
}

std::string parts(std::string_view text, double room, const Measure& measure, std::string_view separator)
{
    if (measure(text) <= room) return std::string(text);
    const std::size_t first = separator.empty() ? std::string_view::npos : text.find(separator);
    if (first == std::string_view::npos) return shortened(text, room, measure);
    // The parts left out are marked by a last separator before the ellipsis.
    const std::string more = std::string(separator) + std::string(ellipsis);
    std::optional<std::size_t> kept;
    for (std::size_t end = first; end != std::string_view::npos; end = text.find(separator, end + separator.size())) {
        if (measure(std::string(text.substr(0, end)) + more) > room) break;
        kept = end;
    }
    if (!kept) return shortened(text.substr(0, first), room, measure);
    return std::string(text.substr(0, *kept)) + more;
}

Measure noting(Measure measure, double room, Rooms& rooms)
{
    return [measure = std::move(measure), room, &rooms](std::string_view text) {
        const double width = measure(text);
        if (width <= room)
            rooms.least = std::max(rooms.least, width);
        else
            rooms.most = std::min(rooms.most, width);
        return width;
    };
}

Split split(double room, double first, double second, double gap, double least)
{
    room = std::max(0.0, room);
    first = std::max(0.0, first);
    const double kept = std::clamp(std::min(second, least), 0.0, std::max(0.0, room - gap));
    const double firstRoom = std::clamp(room - gap - kept, 0.0, first);
    return {firstRoom, std::max(0.0, room - gap - firstRoom)};
}

std::vector<std::string> fit(Kind kind, std::string_view text, double room, const Measure& measure)
{
    if (text.empty()) return {};
    switch (kind) {
    case Kind::address: {
        std::string shown = address(text, room, measure);
        if (shown.empty()) return {};
        return {std::move(shown)};
    }
    case Kind::number:
        return {std::string(text)};
    case Kind::sentence:
        return sentence(text, room, measure);
    case Kind::name: {
        std::string shown = shortened(text, room, measure);
        if (shown.empty()) return {};
        return {std::move(shown)};
    }
    case Kind::label: {
        std::string shown = label(text, room, measure);
        if (shown.empty()) return {};
        return {std::move(shown)};
    }
    }
    return {};
}

} // namespace talvix::TextFit
