#include "TalvixApp/Screens/Compare/IssueChanges.h"

#include <QVBoxLayout>

#include <array>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>

#include "TalvixApp/Screens/Common/ChangeColors.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/TextFitting.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

namespace {

constexpr double countWidth = 64;
constexpr double changeWidth = 70;
constexpr double headerBelow = 6;
constexpr double rowPadding = 5;
constexpr double dot = 7;

// The table, painted whole.
class IssueTable : public QWidget {
public:
    IssueTable(const std::vector<CompareFigures::IssueRow>& rows, QWidget* parent) : QWidget(parent), rows_(rows)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setMinimumWidth(static_cast<int>(120 + 2 * countWidth + changeWidth));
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
        const double typeWidth = width() - 2 * countWidth - changeWidth;
        const auto columns = [&](double y, double h) {
            return std::array<QRectF, 4>{QRectF(0, y, typeWidth, h), QRectF(typeWidth, y, countWidth, h),
                                         QRectF(typeWidth + countWidth, y, countWidth, h),
                                         QRectF(typeWidth + 2 * countWidth, y, changeWidth, h)};
        };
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
            const auto cells = columns(y + rowPadding, metrics.height());
            painter.setPen(Qt::NoPen);
            painter.setBrush(severityColor(row.mark).resolve(appearance));
            painter.drawEllipse(QRectF(0, cells[0].center().y() - dot / 2, dot, dot));
            const QRectF type = cells[0].adjusted(dot + 7, 0, -8, 0);
            painter.setPen(Studio::ink.resolve(appearance));
            painter.drawText(
                type, Qt::AlignLeft | Qt::AlignVCenter,
                TextFitting::elided(QString::fromStdString(row.type), Qt::ElideRight, metrics, type.width()));
            painter.setPen(Studio::ink2.resolve(appearance));
            painter.drawText(cells[1], Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(row.before));
            painter.setPen(Studio::ink.resolve(appearance));
            painter.drawText(cells[2], Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(row.after));
            painter.setPen(toneColor(row.tone).resolve(appearance));
            painter.drawText(cells[3], Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(row.change));
            y += rowHeight();
            painter.fillRect(QRectF(0, y - 1, width(), 1), Studio::line.resolve(appearance));
        }
    }

private:
    double headerHeight() const { return QFontMetricsF(Studio::font(11, QFont::Medium, this), this).height(); }
    double rowHeight() const
    {
        return QFontMetricsF(Studio::monoFont(11.5, QFont::Normal, this), this).height() + 2 * rowPadding;
    }

    const std::vector<CompareFigures::IssueRow>& rows_;
};

} // namespace

IssueChanges::IssueChanges(std::vector<CompareFigures::IssueRow> rows, QWidget* parent)
    : Card(parent, 14, 16), rows_(std::move(rows))
{
    setTitle(QStringLiteral("Issues"), QStringLiteral("pages affected, before and after"));
    content()->addWidget(new IssueTable(rows_, this));
    content()->addStretch(1);
}

} // namespace talvix
