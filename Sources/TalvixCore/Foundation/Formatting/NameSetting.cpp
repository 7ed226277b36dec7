#include "TalvixCore/Foundation/Formatting/NameSetting.h"

#include <algorithm>
#include <cmath>

#include "TalvixCore/Foundation/Formatting/Graphemes.h"

namespace talvix::NameSetting {
namespace {

// A piece a line may end with, and whether a blank stands before it.
struct Word {
    std::string text;
    bool spaced = false;
};

bool isHyphen(std::string_view character)
{
    return character == "-" || character == "\u2010" || character == "\u2013";
}

std::vector<Word> wordsOf(std::string_view name)
{
    std::vector<Word> words;
    bool blank = false; // a blank stands before the next character
    bool open = false;  // the next character continues the last word
    for (const std::string_view character : graphemes(name)) {
        if (character == " " || character == "\t" || character == "\n") {
            blank = true;
            open = false;
            continue;
        }
        if (open) {
            words.back().text += character;
            // A hyphen inside a word ends it: the line may break after it.
            open = !isHyphen(character);
        } else if (isHyphen(character) && !words.empty()) {
            // No line starts with a hyphen: one after a blank or another hyphen stays with the
            // word before it, and the line may break after it.
            if (blank) words.back().text += " ";
            words.back().text += character;
            open = false;
        } else {
            words.push_back({std::string(character), blank && !words.empty()});
            open = true;
        }
        blank = false;
    }
    return words;
}

// The word's characters as lines `room` wide, each line the word goes on past ending in a hyphen
// that marks the break, and a hyphen of the word's own never alone at the start of a line.
std::vector<std::string> brokenWord(const std::string& word, double room, double size, const Measure& measure)
{
    const auto characters = graphemes(word);
    const auto marked = [](const std::string& piece) {
        return piece.empty() || isHyphen(graphemes(piece).back()) ? piece : piece + "-";
    };
    std::vector<std::string> pieces;
    std::string piece;
    for (std::size_t k = 0; k < characters.size(); ++k) {
        const std::string joined = piece + std::string(characters[k]);
        const bool end = k + 1 == characters.size();
        if (piece.empty() || measure(end ? joined : marked(joined), size) <= room) {
            piece = joined;
            continue;
        }
        std::string next(characters[k]);
        // The hyphen goes to the next line with the character before it.
        if (isHyphen(characters[k]) && graphemes(piece).size() > 1) {
            const std::string_view last = graphemes(piece).back();
            next = std::string(last) + next;
            piece.resize(piece.size() - last.size());
        }
        pieces.push_back(marked(piece));
        piece = next;
    }
    if (!piece.empty()) pieces.push_back(piece);
    return pieces;
}

std::vector<std::string> linesOf(const std::vector<Word>& words, double room, double size, const Measure& measure)
{
    std::vector<std::string> lines;
    std::string line;
    for (const Word& word : words) {
        if (!line.empty()) {
            const std::string joined = line + (word.spaced ? " " : "") + word.text;
            if (measure(joined, size) <= room) {
                line = joined;
                continue;
            }
            lines.push_back(line);
            line.clear();
        }
        if (measure(word.text, size) <= room) {
            line = word.text;
            continue;
        }
        auto pieces = brokenWord(word.text, room, size, measure);
        line = pieces.back();
        pieces.pop_back();
        lines.insert(lines.end(), pieces.begin(), pieces.end());
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

double widest(const std::vector<Word>& words, double size, const Measure& measure)
{
    double most = 0;
    for (const Word& word : words)
        most = std::max(most, measure(word.text, size));
    return most;
}

} // namespace

double widestWord(std::string_view name, double size, const Measure& measure)
{
    return widest(wordsOf(name), size, measure);
}

Setting set(std::string_view name, double room, double size, const Measure& measure, double smallest)
{
    const auto words = wordsOf(name);
    if (words.empty()) return {size, {}};
    const auto widestAt = [&](double at) { return widest(words, at, measure); };
    smallest = std::min(std::max(smallest, 0.25), size);
    double at = size;
    if (const double wide = widestAt(size); wide > room && wide > 0) {
        // Widths grow about in step with the size: start near the size that fits, then make sure.
        at = std::clamp(std::floor(size * room / wide * 4) / 4, smallest, size);
        while (at < size && widestAt(at + 0.25) <= room)
            at += 0.25;
        while (at > smallest && widestAt(at) > room)
            at = std::max(smallest, at - 0.25);
    }
    return {at, linesOf(words, room, at, measure)};
}

} // namespace talvix::NameSetting
