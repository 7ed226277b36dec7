/*
 * Draws one crawl option as a checkable button that is a whole row wide. The title and note are
 * child labels laid out to the right of a check box that paintEvent() draws itself, so the layout
 * margins and the painted box share the same constants. QAbstractButton keeps the checked state,
 * and the enter and leave handlers keep the hover state that the painting reads.
 */
#include "TalvixApp/Screens/NewCrawl/OptionRow.h"

#include <QPainter>
#include <QVBoxLayout>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/FocusRing.h"
#include "TalvixApp/Studio/Icon.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {
namespace {

constexpr int boxSize = 16;
constexpr int boxGap = 10;

} // namespace

OptionRow::OptionRow(const QString& title, const QString& note, QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(title);
    setAccessibleDescription(note);
    // The left margin clears the painted box: 8 + 16 + 10 puts the text at 34.
    auto* lines = Boxes::column(this, 1, {8 + boxSize + boxGap, 5, 8, 5});
    title_ = new StyledText(13, Studio::ink, this);
    title_->setWeight(QFont::Medium);
    title_->setText(title);
    // Without this the labels would be the target of the mouse instead of the row; the note needs
    // the same.
    title_->setAttribute(Qt::WA_TransparentForMouseEvents);
    note_ = new StyledText(11.5, Studio::ink3, this);
    note_->setText(note);
    // The width of the note is ignored, so a long note does not force the row wider.
    note_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    note_->setAttribute(Qt::WA_TransparentForMouseEvents);
    lines->addWidget(title_);
    lines->addWidget(note_);
    connect(this, &QAbstractButton::toggled, this, [this] { update(); });
    FocusRing::attach(this, 9);
}

QString OptionRow::title() const
{
    return title_->text();
}

QString OptionRow::note() const
{
    return note_->text();
}

QSize OptionRow::sizeHint() const
{
    // The width is only a starting value, as the size policy lets the row expand; the height
    // follows the two lines of text.
    return {200, layout()->sizeHint().height()};
}

void OptionRow::enterEvent(QEnterEvent* event)
{
    hovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void OptionRow::leaveEvent(QEvent* event)
{
    hovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void OptionRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance appearance = Theme::appearanceOf(this);
    if (hovering_) painter.fillPath(Studio::continuousRect(QRectF(rect()), 9), Studio::track.resolve(appearance));
    // The top is the layout's margin of 5 plus 1, which sets the box beside the title and not in
    // the middle of the row.
    const QRectF box(8, 5 + 1, boxSize, boxSize);
    const bool on = isChecked();
    if (on) painter.fillPath(Studio::continuousRect(box, 4.5), Studio::red.accent.resolve(appearance));
    painter.setPen(QPen((on ? Studio::red.accent : Studio::ink3.opacity(0.8)).resolve(appearance), 1.5));
    painter.setBrush(Qt::NoBrush);
    // The path is moved inwards so that the 1.5 wide stroke stays within the box.
    painter.drawPath(Studio::continuousRect(Studio::insetForStroke(box, 1.5), Studio::radiusForStroke(4.5, 1.5)));
    if (on) {
        // The box centre is at 16, 14, so the tick's square runs from 10.5 to 21.5 across and from
        // 8.5 to 19.5 down.
        const QRectF tick(box.center().x() - 5.5, box.center().y() - 5.5, 11, 11);
        Icon::paint(painter, Icon::Name::tick, tick, Studio::red.on.resolve(appearance));
    }
}

} // namespace talvix
