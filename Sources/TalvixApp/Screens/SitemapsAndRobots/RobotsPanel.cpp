#include "TalvixApp/Screens/SitemapsAndRobots/RobotsPanel.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include "TalvixApp/Studio/Fonts.h"
#include "TalvixCore/Screens/SitemapsAndRobots/RobotsTab.h"

namespace talvix {

namespace {

constexpr double rowPadding = 2;
constexpr double rowGap = 2;

QColor rgb(double r, double g, double b, double a = 1)
{
    return QColor::fromRgbF(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a));
}

QColor white(double level)
{
    return rgb(level, level, level);
}

QColor lineColour(RobotsTab::Colour colour)
{
    switch (colour) {
    case RobotsTab::Colour::comment: return white(0.5);
    case RobotsTab::Colour::userAgent: return rgb(0.84, 0.6, 1.0);
    case RobotsTab::Colour::disallow: return rgb(1.0, 0.55, 0.5);
    case RobotsTab::Colour::allow: return rgb(0.6, 0.89, 0.62);
    case RobotsTab::Colour::sitemap: return rgb(0.55, 0.76, 1.0);
    case RobotsTab::Colour::plain: return white(0.85);
    }
    return white(0.85);
}

QFont codeFont()
{
    return Studio::monoFont(12);
}

QFont noteFont()
{
    return Studio::font(11);
}

} // namespace

RobotsPanel::RobotsPanel(std::string text, const std::vector<RobotsLintFinding>& findings, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("robotsPanel"));
    const auto map = RobotsTab::lineMap(findings);
    const auto pieces = RobotsTab::pieces(text);
    lines_.reserve(pieces.size());
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        Line line{std::string(pieces[index]), {}};
        if (const auto found = map.find(static_cast<int>(index) + 1); found != map.end()) line.findings = found->second;
        lines_.push_back(std::move(line));
    }
    lineHeight_ = std::ceil(QFontMetricsF(codeFont()).height());
    noteHeight_ = std::ceil(QFontMetricsF(noteFont()).height());
    tops_.reserve(lines_.size() + 1);
    double top = 0;
    for (const auto& line : lines_) {
        tops_.push_back(top);
        top += 2 * rowPadding + lineHeight_ + static_cast<double>(line.findings.size()) * (rowGap + noteHeight_);
    }
    tops_.push_back(top);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(heightForWidth(0));
}

std::vector<std::string> RobotsPanel::notesUnder(int number) const
{
    std::vector<std::string> notes;
    if (number < 1 || number > lineCount()) return notes;
    for (const auto& finding : lines_[static_cast<std::size_t>(number - 1)].findings)
        notes.push_back("\u21B3 " + finding.message);
    return notes;
}

QSize RobotsPanel::sizeHint() const
{
    return {480, heightForWidth(0)};
}

void RobotsPanel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 12, 12);
    painter.fillPath(shape, rgb(0.06, 0.07, 0.09));
    painter.setClipRect(event->rect());
    const double from = event->rect().top() - padding;
    const double to = event->rect().bottom() - padding;
    // The first row that ends below the exposed top, then on until a row starts below its bottom.
    auto first = std::upper_bound(tops_.begin(), tops_.end(), from);
    std::size_t index = first == tops_.begin() ? 0 : static_cast<std::size_t>(first - tops_.begin() - 1);
    const QFont code = codeFont();
    const QFont note = noteFont();
    const QColor numberColour = white(0.45);
    const QColor amber = rgb(1.0, 0.78, 0.4);
    painted_ = 0;
    for (; index < lines_.size() && tops_[index] <= to; ++index) {
        const auto& line = lines_[index];
        const double top = padding + tops_[index];
        const double height = tops_[index + 1] - tops_[index];
        if (!line.findings.empty()) painter.fillRect(QRectF(0, top, width(), height), rgb(1.0, 0.78, 0.4, 0.08));
        const double baselineTop = top + rowPadding;
        painter.setFont(code);
        painter.setPen(numberColour);
        painter.drawText(QRectF(10, baselineTop, 30, lineHeight_), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(index + 1));
        painter.setPen(lineColour(RobotsTab::colour(line.text)));
        painter.drawText(QRectF(52, baselineTop, width() - 62, lineHeight_), Qt::AlignLeft | Qt::AlignVCenter,
                         line.text.empty() ? QStringLiteral(" ") : QString::fromStdString(line.text));
        double noteTop = baselineTop + lineHeight_;
        painter.setFont(note);
        for (const auto& finding : line.findings) {
            noteTop += rowGap;
            painter.setPen(finding.severity == "warning" ? amber : white(0.65));
            painter.drawText(QRectF(52, noteTop, width() - 62, noteHeight_), Qt::AlignLeft | Qt::AlignVCenter,
                             QStringLiteral("\u21B3 ") + QString::fromStdString(finding.message));
            noteTop += noteHeight_;
        }
        ++painted_;
    }
}

} // namespace talvix
