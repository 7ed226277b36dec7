#pragma once

#include "TalvixCore/Foundation/Support/UUID.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace talvix {

// One file export as its progress card shows it: while it runs, the caller's title with the
// file's name (or the latest progress text) and a fraction (none: a spinner); once written,
// "Exported" with the file's name and where it was saved.
struct ExportActivity {
    std::string title;
    std::string detail;
    std::optional<double> fraction;
    std::optional<std::string> saved;
    UUID id;

    bool operator==(const ExportActivity&) const = default;
};

// Thrown by an export's work to end it without a message (the user cancelled it).
class ExportCancelled : public std::runtime_error {
public:
    ExportCancelled() : std::runtime_error("The export was cancelled.") {}
};

} // namespace talvix
