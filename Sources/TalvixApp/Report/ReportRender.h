#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <stop_token>
#include <string>

#include "TalvixApp/Report/ReportPages/ReportPagePainter.h"
#include "TalvixCore/Screens/Report/ReportContent.h"

namespace talvix {

// Where a report being written has got to: the drawn share of its pages, and what it is doing.
using ReportProgress = std::function<void(double fraction, const std::string& message)>;

// Plans, draws and saves one report to `destination`: the plan's steps, each page and the
// navigation in turn, the stop token checked before every step and page (a stop throws
// `Cancelled` and leaves any older file in place). Progress is "Page i of N" at the drawn share of
// the pages, then "Saving N pages…" at 1. Any thread with no GUI objects but the given shots. Returns the
// number of pages; failures are TalvixError::crawl.
std::size_t renderReport(ReportContent content, const ReportShots& shots, const std::filesystem::path& destination,
                         std::stop_token stop = {}, const ReportProgress& progress = {});

// The number of pages `content` prints, from the very plan the report is drawn with, without
// drawing it: the start page's pictures change no page count. The stop token is checked before
// every step (a stop throws `Cancelled`). Any thread.
std::size_t plannedPages(ReportContent content, std::stop_token stop = {});

} // namespace talvix
