#pragma once

#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Formatting/FigureTone.h"

namespace talvix {

// One piece of text in an inspector row, with its colour and face.
struct FactRun {
    enum class Dot { none, on, off }; // a leading status dot: ok, or the track grey
    FactRun(std::string text = {}, FigureTone tone = FigureTone::ink, bool mono = false, Dot dot = Dot::none)
        : text(std::move(text)), tone(tone), mono(mono), dot(dot)
    {
    }
    std::string text;
    FigureTone tone = FigureTone::ink;
    bool mono = false;
    Dot dot = Dot::none;
    bool operator==(const FactRun&) const = default;
};

// One label/value row of an inspector section. The value is one text of several runs, a tag, or
// a list of lines.
struct FactRow {
    enum class Form { text, tag, lines };
    std::string label;
    std::vector<FactRun> runs;
    Form form = Form::text;
    std::optional<FigureTone> tint; // a tag's tint
    int maxLines = 0;               // 0: as many as the text needs
    bool selectable = false;
    bool middleElide = false;
    // The whole value as read, runs joined (lines by "\n").
    std::string value() const
    {
        std::string out;
        for (std::size_t index = 0; index < runs.size(); ++index) {
            if (form == Form::lines && index > 0) out += "\n";
            out += runs[index].text;
        }
        return out;
    }
    bool operator==(const FactRow&) const = default;
};

inline FactRow runsRow(std::string label, std::vector<FactRun> runs, FactRow::Form form = FactRow::Form::text)
{
    FactRow row;
    row.label = std::move(label);
    row.runs = std::move(runs);
    row.form = form;
    return row;
}

inline FactRow textRow(std::string label, std::string value, bool mono = false, FigureTone tone = FigureTone::ink)
{
    return runsRow(std::move(label), {FactRun(std::move(value), tone, mono)});
}

} // namespace talvix
