#pragma once

#include <utility>
#include <vector>

#include <QString>

class QVBoxLayout;

namespace talvix {

// Replaces what `column` holds with one key-and-value row per figure, the values monospaced in
// the main ink: a side panel's figures, shown again when one of them is read.
void showFigureRows(QVBoxLayout& column, const std::vector<std::pair<QString, QString>>& figures);

} // namespace talvix
