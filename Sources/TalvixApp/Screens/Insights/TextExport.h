#pragma once

#include <string>

class QWidget;

namespace talvix {

class CrawlModel;

// Asks where to save `text` as a CSV file (suggesting `suggestedName`), then writes it as UTF-8
// through the model's export runner, replacing the file only once it is whole. Nothing happens
// when the dialog is cancelled. GUI thread.
void exportCSV(CrawlModel& model, QWidget* parent, const std::string& title, const std::string& suggestedName,
               std::string text);

} // namespace talvix
