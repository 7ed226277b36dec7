/*
 * Wraps a frameless line edit in a widget that paints the background and border itself. Keystrokes
 * and the return key are passed on as signals. Focus belongs to the inner edit, so an event filter
 * watches it, repaints the border and reports the change. Colours are applied at construction and
 * again at each appearance change.
 */
#include "TalvixApp/Screens/PageSpeed/SpeedAddressField.h"

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>

namespace talvix {

SpeedAddressField::SpeedAddressField(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(28);
    setMinimumWidth(160);
    setMaximumWidth(620);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = Boxes::row(this, 0, {9, 0, 9, 0});
    edit_ = new QLineEdit(this);
    // The edit's own frame and the macOS focus ring are off because paintEvent() draws the border
    // around the whole field.
    edit_->setFrame(false);
    edit_->setAttribute(Qt::WA_MacShowFocusRect, false);
    edit_->setFont(Studio::monoFont(12.5, QFont::Normal, edit_));
    edit_->setAccessibleName(QStringLiteral("Page address"));
    edit_->installEventFilter(this);
    connect(&Theme::instance(), &Theme::appearanceChanged, this, &SpeedAddressField::recolour);
    recolour();
    row->addWidget(edit_, 1, Qt::AlignVCenter);
    // textEdited fires for the user's changes but not for setText(), so an address set by the
    // program does not come back as an edit.
    connect(edit_, &QLineEdit::textEdited, this, &SpeedAddressField::edited);
    connect(edit_, &QLineEdit::returnPressed, this, &SpeedAddressField::submitted);
}

void SpeedAddressField::recolour()
{
    // The field's colours are set outright: a style sheet keeps the palette it was polished with.
    const Appearance appearance = Theme::appearanceOf(this);
    // HexArgb writes the alpha into the colour, as in #80112233, so a translucent ink stays
    // translucent in the sheet.
    edit_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: %1; } "
                                        "QLineEdit:disabled { color: %2; }")
                             .arg(Studio::ink.resolve(appearance).name(QColor::HexArgb),
                                  Studio::ink3.resolve(appearance).name(QColor::HexArgb)));
    // The sheet above sets only the normal and disabled text colours; the placeholder gets its
    // colour through the palette.
    QPalette colours = edit_->palette();
    colours.setColor(QPalette::PlaceholderText, Studio::ink3.resolve(appearance));
    edit_->setPalette(colours);
    update();
}

void SpeedAddressField::setText(const QString& text)
{
    // QLineEdit::setText() moves the cursor to the end and clears the undo history even for equal
    // text, which would disturb someone typing.
    if (edit_->text() != text) edit_->setText(text);
}

void SpeedAddressField::setPlaceholder(const QString& text)
{
    edit_->setPlaceholderText(text);
}

bool SpeedAddressField::typing() const
{
    return edit_->hasFocus();
}

bool SpeedAddressField::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed: the base class's answer is returned, so the edit still handles
    // its own focus change.
    if (watched == edit_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        update();
        emit typingChanged(event->type() == QEvent::FocusIn);
    }
    return QWidget::eventFilter(watched, event);
}

void SpeedAddressField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance appearance = Theme::appearanceOf(this);
    const QRectF frame(rect());
    painter.fillPath(Studio::continuousRect(frame, 9), Studio::redSurface.panel.resolve(appearance));
    const DynamicColor border = edit_->hasFocus() ? Studio::red.accent.opacity(0.55) : Studio::line2;
    painter.setPen(QPen(border.resolve(appearance), 1));
    // A pen is centred on its path, so the path and its radius are adjusted for the 1-point
    // stroke; on the bare edge half the line would be clipped.
    painter.drawPath(Studio::continuousRect(Studio::insetForStroke(frame, 1), Studio::radiusForStroke(9, 1)));
}

} // namespace talvix
