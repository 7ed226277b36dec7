/*
 * Gives the fixed texts of each export format's card, as views of string literals that stay valid
 * for the whole run.
 */
#include "TalvixCore/Screens/Export/ExportFormat.h"

namespace talvix {

ExportFormatCard formatCard(ExportFormat format)
{
    switch (format) {
    case ExportFormat::pdf:
        return {"Report", "PDF", "Site health, charts and every issue, ready to send."};
    case ExportFormat::fixes:
        return {"AI fix list", "MD", "Every problem and its fix, for an AI agent to work through."};
    case ExportFormat::pages:
        return {"Pages", "CSV", "Every crawled URL with its measurements."};
    case ExportFormat::issues:
        return {"Issues", "CSV", "One row per page and issue."};
    case ExportFormat::html:
        return {"Summary", "HTML", "A one-page report you can share."};
    }
    // Reached only by a value outside the enumerators, which gets a card with three empty texts.
    return {};
}

} // namespace talvix
