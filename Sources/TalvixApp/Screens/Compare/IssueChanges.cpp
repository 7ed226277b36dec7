/*
 * Paints a table of finding types, each with its figure before, its figure after and the change,
 * and places it in a titled card. The card owns the rows and the painted widget only borrows them.
 * One set of helpers works out column widths and row heights, and sizing, painting and the tool
 * tip all go through it, so what is drawn and what the pointer hits stay in step. The table's
 * height is set once from the row count, so the rows must not change after construction.
 */
#include "TalvixApp/Screens/Compare/IssueChanges.h"

#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "TalvixApp/Screens/Common/ChangeColors.h"
#include "TalvixApp/Screens/Common/PlainToolTip.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/TextFitting.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

namespace {

// Added to each figure column's width. Figures are right-aligned, so the gap shows on the left of
// each one.
constexpr double figureGap = 12;
constexpr double headerBelow = 6;
constexpr double rowPadding = 5;
constexpr double dot = 7;

// The table, painted whole.
class IssueTable : public QWidget {
public:
    IssueTable(const std::vector<CompareFigures::IssueRow>& rows, QWidget* parent) : QWidget(parent), rows_(rows)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        const auto figures = figureWidths();
        // Leaves at least 120 for the finding's name. The figure widths are already whole numbers,
        // so the cast cuts nothing off.
        setMinimumWidth(static_cast<int>(120 + figures[0] + figures[1] + figures[2]));
        // With a header 14 high, rows 25 high and four rows, this gives 14 + 6 + 100 = 120. Paint
        // and tool tip start their rows at the same header height plus gap.
        setFixedHeight(static_cast<int>(
            std::ceil(headerHeight() + headerBelow + static_cast<double>(rows_.size()) * rowHeight())));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const Appearance appearance = Theme::appearanceOf(this);
        // Inside the lambda the plain name would mean the lambda itself, so the method has to be
        // reached through this.
        const auto columns = [&](double y, double h) { return this->columns(y, h); };
        painter.setFont(Studio::font(11, QFont::Medium, this));
        painter.setPen(Studio::ink3.resolve(appearance));
        const auto header = columns(0, headerHeight());
        painter.drawText(header[0], Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Issue type"));
        painter.drawText(header[1], Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Before"));
        painter.drawText(header[2], Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("After"));
        painter.drawText(header[3], Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Change"));

        const QFont font = Studio::monoFont(11.5, QFont::Normal, this);
        const QFontMetricsF metrics(font, this);
        painter.setFont(font);
        double y = headerHeight() + headerBelow;
        for (const auto& row : rows_) {
            // The cells cover only the text line, inset by the padding, while y moves on by the
            // full row height below.
            const auto cells = columns(y + rowPadding, metrics.height());
            painter.setPen(Qt::NoPen);
            painter.setBrush(severityColor(row.mark).resolve(appearance));
            // Centred on the text line at the left edge; typeRect() keeps the name clear of it.
            painter.drawEllipse(QRectF(0, cells[0].center().y() - dot / 2, dot, dot));
            painter.setPen(Studio::ink.resolve(appearance));
            painter.drawText(typeRect(cells[0]), Qt::AlignLeft | Qt::AlignVCenter, shownType(row, cells[0]));
            painter.setPen(Studio::ink2.resolve(appearance));
            painter.drawText(cells[1], Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(row.before));
            painter.setPen(Studio::ink.resolve(appearance));
            painter.drawText(cells[2], Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(row.after));
            painter.setPen(toneColor(row.tone).resolve(appearance));
            painter.drawText(cells[3], Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(row.change));
            y += rowHeight();
            // y already stands at the top of the next row here, so the rule falls on the last unit
            // of the row just drawn. The last row gets one too.
            painter.fillRect(QRectF(0, y - 1, width(), 1), Studio::line.resolve(appearance));
        }
    }

    bool event(QEvent* event) override
    {
        // A name cut in its column shows whole under the pointer.
        if (event->type() == QEvent::ToolTip) {
            const auto* help = static_cast<QHelpEvent*>(event);
            const double top = headerHeight() + headerBelow;
            // With rows starting at 20 and 25 high, a pointer at 70 gives 50 / 25 = 2, the third
            // row. Rounding down also turns a position just above the first row into -1 instead of
            // 0.
            const auto index = static_cast<long>(std::floor((help->pos().y() - top) / rowHeight()));
            if (help->pos().y() >= top && index >= 0 && index < static_cast<long>(rows_.size())) {
                const auto& row = rows_[static_cast<std::size_t>(index)];
                // Only the cell's width matters for cutting the name, so any y will do.
                const QRectF cell = columns(0, rowHeight())[0];
                const QString name = QString::fromStdString(row.type);
                // The same cutting as in paintEvent(), so the tip appears just when the painted
                // name differs from the full one.
                if (shownType(row, cell) != name) {
                    QToolTip::showText(help->globalPos(), plainToolTip(name), this);
                    return true;
                }
            }
            // Header, empty space and names that fit have no tip: one left from another row is
            // taken down, and the ignored event may go on to the parent.
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        return QWidget::event(event);
    }

private:
    // Each figure column as wide as its title or its widest figure, so that the issue's name has
    // the rest of the row.
    std::array<double, 3> figureWidths() const
    {
        // These two fonts must match those set in paintEvent(), or figures would be measured at
        // one size and drawn at another.
        const QFontMetricsF title(Studio::font(11, QFont::Medium, this), this);
        const QFontMetricsF figure(Studio::monoFont(11.5, QFont::Normal, this), this);
        std::array<double, 3> widths{title.horizontalAdvance(QStringLiteral("Before")),
                                     title.horizontalAdvance(QStringLiteral("After")),
                                     title.horizontalAdvance(QStringLiteral("Change"))};
        for (const auto& row : rows_) {
            widths[0] = std::max(widths[0], figure.horizontalAdvance(QString::fromStdString(row.before)));
            widths[1] = std::max(widths[1], figure.horizontalAdvance(QString::fromStdString(row.after)));
            widths[2] = std::max(widths[2], figure.horizontalAdvance(QString::fromStdString(row.change)));
        }
        // Rounded up before the gap is added: a widest figure of 31.2 becomes 32 + 12 = 44.
        for (double& each : widths)
            each = std::ceil(each) + figureGap;
        return widths;
    }
    std::array<QRectF, 4> columns(double y, double h) const
    {
        const auto figures = figureWidths();
        // In a width of 400 with figure columns of 44, 44 and 50, the name gets 262 and the
        // figures start at 262, 306 and 350. The floor of zero keeps the name column from turning
        // negative in a narrower widget.
        const double typeWidth = std::max(0.0, width() - figures[0] - figures[1] - figures[2]);
        return {QRectF(0, y, typeWidth, h), QRectF(typeWidth, y, figures[0], h),
                QRectF(typeWidth + figures[0], y, figures[1], h),
                QRectF(typeWidth + figures[0] + figures[1], y, figures[2], h)};
    }
    // Takes 14 on the left for the dot and its gap and 8 on the right, so a cell of 262 leaves 240
    // for the name.
    static QRectF typeRect(const QRectF& cell) { return cell.adjusted(dot + 7, 0, -8, 0); }
    QString shownType(const CompareFigures::IssueRow& row, const QRectF& cell) const
    {
        return TextFitting::elided(QString::fromStdString(row.type), Qt::ElideRight,
                                   QFontMetricsF(Studio::monoFont(11.5, QFont::Normal, this), this),
                                   typeRect(cell).width());
    }

    double headerHeight() const { return QFontMetricsF(Studio::font(11, QFont::Medium, this), this).height(); }
    double rowHeight() const
    {
        return QFontMetricsF(Studio::monoFont(11.5, QFont::Normal, this), this).height() + 2 * rowPadding;
    }

    // Borrowed from the card, which must outlive every use. The card's members go before its child
    // widgets do, so a destructor added here must not read the rows.
    const std::vector<CompareFigures::IssueRow>& rows_;
};

} // namespace

IssueChanges::IssueChanges(std::vector<CompareFigures::IssueRow> rows, QWidget* parent)
    : Card(parent, 14, 16), rows_(std::move(rows))
{
    setTitle(QStringLiteral("Issues"), QStringLiteral("pages affected, before and after"));
    // The table gets the member, not the parameter: the parameter has been moved from and ends
    // with this constructor, while the table keeps a reference.
    content()->addWidget(new IssueTable(rows_, this));
    // Takes up spare height, so the table stays at the top of a card stretched taller than it.
    content()->addStretch(1);
}

} // namespace talvix
