/*
 * Draws the entries with a highlight that a spring moves, and reports the id of the entry under a
 * mouse release. A click does not change the current entry here: whoever receives the signal calls
 * setCurrent(). Painting, hit testing and the highlight's targets all take their places from
 * entryRect(), so a change of the metrics reaches them together.
 */
#include "TalvixApp/Screens/Inspector/SectionRail.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Icon.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/SpringAnimation.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

namespace {

// The section's icon by its key in the artwork; a key the set lacks shows the page icon.
Icon::Name iconOf(const std::string& key)
{
    return Icon::fromKey(key).value_or(Icon::Name::page);
}

} // namespace

SectionRail::SectionRail(QWidget* parent) : QWidget(parent), slide_(new SpringAnimation(0, this))
{
    setFixedWidth(width);
    setCursor(Qt::PointingHandCursor);
    // Each step of the spring repaints the rail. update() is overloaded, so the form without
    // arguments is named and the signal's value is dropped.
    connect(slide_, &SpringAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void SectionRail::setEntries(std::vector<InspectorSections::Entry> entries)
{
    // Must be read before the move below. setCurrent() may have run while there were no entries to
    // find, so the first filling places the highlight, without a slide.
    const bool first = entries_.empty();
    entries_ = std::move(entries);
    if (first)
        if (const int index = indexOf(current_); index >= 0) slide_->jumpTo(entryRect(index).top());
    updateGeometry();
    update();
}

int SectionRail::indexOf(const std::string& id) const
{
    for (std::size_t index = 0; index < entries_.size(); ++index)
        if (entries_[index].id == id) return static_cast<int>(index);
    return -1;
}

QRect SectionRail::entryRect(int index) const
{
    // Entries repeat every 32 points: index 2 starts at 4 + 2 * 32 = 68 and ends at 98.
    return QRect(0, topInset + index * (entryHeight + spacing), width, entryHeight);
}

void SectionRail::setCurrent(const std::string& id, bool animated)
{
    // The id is kept even when no entry has it: the highlight is then hidden, and the first
    // setEntries() can still place it.
    current_ = id;
    if (const int index = indexOf(id); index >= 0) {
        const double top = entryRect(index).top();
        if (animated && !Theme::instance().reduceMotion())
            slide_->animateTo(top, Motion::small);
        else
            slide_->jumpTo(top);
    }
    update();
}

std::optional<QRectF> SectionRail::highlightRect() const
{
    if (indexOf(current_) < 0) return std::nullopt;
    return QRectF(0, slide_->value(), width, entryHeight);
}

QSize SectionRail::sizeHint() const
{
    const int count = static_cast<int>(entries_.size());
    // Three entries need 4 + 90 + 4 = 98, the lower edge of the last one. The maximum keeps an
    // empty rail from counting a negative gap.
    return {width, topInset + count * entryHeight + std::max(count - 1, 0) * spacing};
}

void SectionRail::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance look = Theme::appearanceOf(this);
    // Filled before the entries, so that icons and texts lie on top of it.
    if (const auto highlight = highlightRect()) {
        QPainterPath shape;
        shape.addRoundedRect(*highlight, 8, 8);
        painter.fillPath(shape, Studio::track.resolve(look));
    }
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        const auto& entry = entries_[index];
        const bool current = entry.id == current_;
        const QRect area = entryRect(static_cast<int>(index)).adjusted(10, 0, -10, 0);
        Icon::paint(painter, iconOf(entry.icon), QRectF(area.left(), area.center().y() - 8 + 0.5, 16, 16),
                    (current ? Studio::ruby : Studio::ink3).resolve(look));
        QFont font = Studio::font(12.5, current ? QFont::Medium : QFont::Normal, this);
        painter.setFont(font);
        painter.setPen((current ? Studio::ink : Studio::ink2).resolve(look));
        const QRect titleArea(area.left() + 25, area.top(), area.width() - 25, area.height());
        painter.drawText(titleArea, Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(entry.title));
        if (!entry.count.empty()) {
            painter.setFont(Studio::monoFont(11, QFont::Normal, this));
            painter.setPen(Studio::ink3.resolve(look));
            painter.drawText(area, Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(entry.count));
        }
    }
}

void SectionRail::mouseReleaseEvent(QMouseEvent* event)
{
    for (std::size_t index = 0; index < entries_.size(); ++index)
        if (entryRect(static_cast<int>(index)).contains(event->position().toPoint())) {
            // The signal carries its own copy of the id and the loop ends after it, so a receiver
            // may replace the entries. A release in a gap between entries reports nothing.
            emit chosen(QString::fromStdString(entries_[index].id));
            return;
        }
}

} // namespace talvix
