/*
 * Puts a frameless QLineEdit inside a widget that paints the fill and border around it. Keyboard
 * focus belongs to the inner edit, so an event filter on it tells this widget when to repaint the
 * border. Typing is forwarded as `edited`, while text set from code stays silent.
 */
#include "TalvixApp/Screens/Common/TextField.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/EditorInk.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

namespace {
constexpr double radius = 6;
}

TextField::TextField(const QString& placeholder, double fontSize, bool mono, QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The product is cut to a whole number before the padding is added: size 12.5 gives 17.5, then
    // 17, and a height of 27.
    setFixedHeight(static_cast<int>(fontSize * 1.4) + 10);
    auto* row = Boxes::row(this, 0, {7, 0, 7, 0});
    edit_ = new QLineEdit(this);
    edit_->setFrame(false);
    edit_->setFont(mono ? Studio::monoFont(fontSize, QFont::Normal, edit_)
                        : Studio::font(fontSize, QFont::Normal, edit_));
    edit_->setPlaceholderText(placeholder);
    edit_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    edit_->installEventFilter(this);
    row->addWidget(edit_, 1, Qt::AlignVCenter);
    // Giving focus to the field hands it to the inner edit, so callers need not reach for edit().
    setFocusProxy(edit_);
    // textEdited fires for the user's changes but not for QLineEdit::setText, so setText needs no
    // guard flag.
    connect(edit_, &QLineEdit::textEdited, this, &TextField::edited);
    takeEditorInk(*edit_);
}

void TextField::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) takeEditorInk(*edit_);
}

QString TextField::text() const
{
    return edit_->text();
}

void TextField::setText(const QString& text)
{
    // Setting equal text again would still move the cursor to the end and drop the selection.
    if (edit_->text() != text) edit_->setText(text);
}

void TextField::setPlaceholder(const QString& text)
{
    edit_->setPlaceholderText(text);
}

QString TextField::placeholder() const
{
    return edit_->placeholderText();
}

bool TextField::eventFilter(QObject* watched, QEvent* event)
{
    // The edit repaints itself on a focus change, but the border belongs to this widget and needs
    // its own update.
    if (watched == edit_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) update();
    // Left for another field, a long text (a client's or an agency's name) reads from its start
    // again rather than showing the end typed last; a menu or another window taking the focus
    // for a moment leaves the cursor where it was.
    if (watched == edit_ && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) edit_->setCursorPosition(0);
    }
    // The filter just observes; the base result lets the edit handle the event as usual.
    return QWidget::eventFilter(watched, event);
}

void TextField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance appearance = Theme::appearanceOf(this);
    const QRectF box(rect());
    painter.fillPath(Studio::continuousRect(box, radius), Studio::redSurface.raise.resolve(appearance));
    const bool focused = edit_->hasFocus();
    // The stroke width feeds both the inset and the corner radius, so the path is recomputed when
    // focus thickens the border from 1 to 1.5.
    const double width = focused ? 1.5 : 1;
    painter.setPen(QPen((focused ? Studio::red.accent : Studio::line2).resolve(appearance), width));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(
        Studio::continuousRect(Studio::insetForStroke(box, width), Studio::radiusForStroke(radius, width)));
}

} // namespace talvix
