#pragma once

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QFont>
#include <QString>
#include <QTextLayout>
#include <QWidget>

#include "TalvixApp/Studio/DynamicColor.h"
#include "TalvixApp/Studio/HeightMemo.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/TextSelection.h"

namespace talvix {

// One piece of a styled text; what it leaves unset comes from the text's own style.
struct TextRun {
    QString text = {};
    std::optional<DynamicColor> color = {};
    std::optional<QFont::Weight> weight = {};
    std::optional<bool> mono = {};

    bool operator==(const TextRun&) const = default;
};

// Text in the design system's faces and colours, made of runs that may differ in colour, weight
// and face. It either wraps onto as many lines as it needs (or at most a given number, the last
// one ending in an ellipsis when the text goes on) or stays on one line, shortened with an
// ellipsis where it does not fit. Colours are resolved when painted, so the text follows the
// appearance. A selectable text can be selected with the pointer and copied; a shortened one is
// selected and copied whole, and shows itself whole under the pointer.
class StyledText : public QWidget {
    Q_OBJECT
public:
    StyledText(double size, DynamicColor color, QWidget* parent = nullptr);

    void setText(const QString& text);
    void setRuns(std::vector<TextRun> runs);
    // Text with **bold** spans.
    void setMarkdown(const QString& text);
    void setWeight(QFont::Weight weight);
    void setMono(bool mono);
    void setColor(DynamicColor color);
    void setSize(double size);
    void setTracking(double points);
    void setLineSpacing(double points);
    void setWrapping(bool wraps);
    void setElideMode(Qt::TextElideMode mode);
    // A one-line text of figures joined by `separator` that does not fit drops whole figures from
    // its end ("527 HTML · …") rather than cut one of them.
    void setDropsParts(bool drops, const QString& separator = QStringLiteral(" \u00B7 "));
    void setAlignment(Qt::Alignment alignment);
    // Wrapping text shows at most `lines` lines; 0 shows them all.
    void setMaximumLines(int lines);
    int maximumLines() const { return maximumLines_; }
    void setSelectable(bool selectable);
    bool selectable() const { return selectable_; }

    // The selected characters of `text()`, line breaks as typed; empty without a selection.
    QString selectedText() const;
    const TextSelection::Span& selection() const { return selection_; }
    void select(int from, int to);
    void selectAll();
    void clearSelection();
    // Copies the selection to the clipboard; nothing without one.
    void copySelection() const;

    // The whole text as read, without styles.
    QString text() const;
    const std::vector<TextRun>& runs() const { return runs_; }
    DynamicColor color() const { return color_; }
    QFont::Weight weight() const { return weight_; }
    bool mono() const { return mono_; }

    // **bold** spans as runs.
    static std::vector<TextRun> markdownRuns(const QString& text);
    // Whether the text does not show whole at the widget's size: a line shortened with an
    // ellipsis, or wrapped lines taller than the widget.
    bool shortened() const;
    // What the pointer shows over the text: its own help when it has some, else the whole text
    // when it is shortened, else nothing.
    QString hoverText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return wraps_; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QFont baseFont() const;
    QFont runFont(const TextRun& run) const;
    // Lays the text out in `width` (unbounded when below 0) and returns its height.
    double layOut(QTextLayout& layout, double width, Appearance appearance) const;
    void changed();
    // The character under `point`, as the text is painted; the whole text counts when shortened.
    int positionAt(QPointF point) const;
    // Where the painted layout of `height` and `natural` width starts in the widget.
    QPointF layoutOrigin(double height, double natural) const;
    // Whether the painted layout stops before the end of the text (a cut wrapped text).
    static bool cut(const QTextLayout& layout);

    // Layouts ask for the same sizes many times; each answer costs a text layout, so the last
    // few are kept until the text or its style changes.
    mutable std::optional<QSize> sizeHint_;
    mutable HeightMemo heights_;
    // The layout last painted or measured, for its width and look; scrolling repaints the same
    // text often, and a new text is painted at the size it was just measured for.
    struct Painted {
        std::unique_ptr<QTextLayout> layout;
        int width = -1;
        Appearance appearance = Appearance::light;
        double height = 0;
        double natural = 0;
    };
    mutable Painted painted_;
    // The kept layout, made again unless it is of `layoutWidth` (below 0: one unwrapped line) and `appearance`.
    const Painted& laidOut(int layoutWidth, Appearance appearance) const;

    std::vector<TextRun> runs_;
    double size_;
    DynamicColor color_;
    QFont::Weight weight_ = QFont::Normal;
    bool mono_ = false;
    double tracking_ = 0;
    double lineSpacing_ = 0;
    bool wraps_ = false;
    Qt::TextElideMode elide_ = Qt::ElideRight;
    bool dropsParts_ = false;
    QString partsSeparator_;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    int maximumLines_ = 0;
    bool selectable_ = false;
    TextSelection::Span selection_;
    bool dragging_ = false;
};

} // namespace talvix
