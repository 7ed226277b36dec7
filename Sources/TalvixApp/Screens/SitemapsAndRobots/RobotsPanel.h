#pragma once

#include <map>
#include <string>
#include <vector>

#include <QWidget>

#include "TalvixApp/Studio/TextSelection.h"
#include "TalvixCore/Foundation/Records/RobotsLintFinding.h"

namespace talvix {

// The robots.txt text with numbered, coloured lines and each finding under the line it concerns,
// always in the dark code colours. It is as tall as the whole file and paints only the lines that
// its exposed area meets, so files of hundreds of kilobytes scroll smoothly. The lines themselves
// (not their numbers or notes) can be selected with the pointer, across lines, and copied.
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

    // A place in the text: a line's index and a character position in it.
    struct Place {
        int line = 0;
        int column = 0;
        auto operator<=>(const Place&) const = default;
    };
    // The place of the character under `point`.
    Place placeAt(QPointF point) const;
    void select(Place anchor, Place caret);
    void selectAll();
    void clearSelection();
    // The selected text, lines joined by line feeds; empty without a selection.
    QString selectedText() const;
    void copySelection() const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int) const override { return static_cast<int>(std::ceil(tops_.back())) + 2 * padding; }

    static constexpr int padding = 10;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The x of the character position `column` of line `index`, from the text's left edge.
    double xOf(int index, int column) const;
    std::pair<Place, Place> ordered() const;

    struct Line {
        std::string text;
        std::vector<RobotsLintFinding> findings;
    };
    std::vector<Line> lines_;
    std::vector<double> tops_; // one more than the lines: the end of the last
    double lineHeight_ = 0;
    double noteHeight_ = 0;
    int painted_ = 0;
    Place anchor_;
    Place caret_;
    bool dragging_ = false;
};

} // namespace talvix
