#pragma once

#include <map>
#include <string>
#include <vector>

#include <QWidget>

#include "TalvixCore/Foundation/Records/RobotsLintFinding.h"

namespace talvix {

// The robots.txt text with numbered, coloured lines and each finding under the line it concerns,
// always in the dark code colours. It is as tall as the whole file and paints only the lines that
// its exposed area meets, so files of hundreds of kilobytes scroll smoothly.
class RobotsPanel : public QWidget {
    Q_OBJECT
public:
    RobotsPanel(std::string text, const std::vector<RobotsLintFinding>& findings, QWidget* parent = nullptr);

    int lineCount() const { return static_cast<int>(lines_.size()); }
    // The line's number, text and findings, as drawn.
    const std::string& lineText(int index) const { return lines_[static_cast<std::size_t>(index)].text; }
    std::vector<std::string> notesUnder(int number) const;
    // Lines painted by the last paint (for measuring what a scroll draws).
    int paintedLines() const { return painted_; }
    // The top of row `index` within the panel.
    double rowTop(int index) const { return tops_[static_cast<std::size_t>(index)]; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int) const override { return static_cast<int>(std::ceil(tops_.back())) + 2 * padding; }

    static constexpr int padding = 10;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Line {
        std::string text;
        std::vector<RobotsLintFinding> findings;
    };
    std::vector<Line> lines_;
    std::vector<double> tops_; // one more than the lines: the end of the last
    double lineHeight_ = 0;
    double noteHeight_ = 0;
    int painted_ = 0;
};

} // namespace talvix
