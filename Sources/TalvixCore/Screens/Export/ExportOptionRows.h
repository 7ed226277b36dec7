#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TalvixCore/Screens/Export/ExportChoices.h"

namespace talvix {

// The choice an option row sets; `none` for a row that only explains. `compareWith` is chosen from
// the competitor crawls; `branding` is the report's branding editor, not a choice of the sheet.
enum class ExportOptionField {
    none,
    criticalOnly,
    shortFixes,
    fixNotices,
    useView,
    rows,
    allColumns,
    includeNotices,
    everyPage,
    strategy,
    compareWith,
    whiteLabel,
    branding
};

// One row of the sheet's options: a title, an optional help line and the control on its right.
struct ExportOptionRow {
    std::string title;
    std::optional<std::string> help;
    ExportOptionField field = ExportOptionField::none;
    // A switch; otherwise a segmented choice (when the row has a field).
    bool isSwitch = false;
    bool enabled = true;

    bool operator==(const ExportOptionRow&) const = default;
};

// One option of a segmented choice: the value it stands for and its title.
struct ExportChoice {
    std::string value;
    std::string title;

    bool operator==(const ExportChoice&) const = default;
};

// The rows the options panel shows for the chosen format, top to bottom; `competitors` is how many
// crawls of other websites the report could compare topics with.
std::vector<ExportOptionRow> optionRows(const ExportChoices& choices, std::size_t competitors = 0);
// The options of a segmented field, left to right; empty for a switch or none.
std::vector<ExportChoice> choiceList(ExportOptionField field);
// The field's current value as its choice text ("true"/"false" for a flag).
std::string choiceValue(const ExportChoices& choices, ExportOptionField field);
// Sets the field from a choice text; a text that names no option changes nothing.
void choose(ExportChoices& choices, ExportOptionField field, std::string_view value);

} // namespace talvix
