#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "TalvixCore/Foundation/Support/EnumText.h"

namespace talvix {

// The exports of the export sheet, in the order its format cards show them.
enum class ExportFormat { pdf, fixes, pages, issues, html };

template <> struct EnumTexts<ExportFormat> {
    static constexpr std::array entries{std::pair{ExportFormat::pdf, std::string_view("pdf")},
                                        std::pair{ExportFormat::fixes, std::string_view("fixes")},
                                        std::pair{ExportFormat::pages, std::string_view("pages")},
                                        std::pair{ExportFormat::issues, std::string_view("issues")},
                                        std::pair{ExportFormat::html, std::string_view("html")}};
};

// What a format card says about its export.
struct ExportFormatCard {
    std::string_view title;
    std::string_view typeLabel;
    std::string_view description;
};

ExportFormatCard formatCard(ExportFormat format);

} // namespace talvix
