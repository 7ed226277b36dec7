/*
 * Puts a read-only text editor inside a widget that paints its own rounded panel. The editor, its
 * viewport and its base colour are all kept from filling a background, so the panel painted by the
 * box shows behind the text. The panel's colours are resolved at each paint, while the editor's
 * text colour is stored in its palette and has to be set again when the theme changes.
 */
#include "TalvixApp/Screens/Export/PreviewBox.h"

#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

#include <QEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace talvix {

namespace {

constexpr double boxRadius = 10;
constexpr int boxInset = 12;
constexpr int tallHeight = 178;
constexpr int shortHeight = 130;

} // namespace

PreviewBox::PreviewBox(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    edit_ = new QPlainTextEdit(this);
    edit_->setReadOnly(true);
    edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit_->setFrameShape(QFrame::NoFrame);
    edit_->setFont(Studio::monoFont(11));
    // With the layout's margin of 1 around the editor, 12 - 1 = 11 here puts the text 12 from the
    // box's edge.
    edit_->document()->setDocumentMargin(boxInset - 1);
    edit_->viewport()->setAutoFillBackground(false);
    edit_->setAutoFillBackground(false);
    edit_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    column->addWidget(edit_);
    setTall(false);
    restyle();
}

void PreviewBox::setText(const QString& text)
{
    // An empty preview still shows the box at its full height, with one blank line.
    const QString shown = text.isEmpty() ? QStringLiteral(" ") : text;
    // Setting the same text again would drop the user's selection and scroll position, so an
    // unchanged preview is left alone.
    if (edit_->toPlainText() != shown) edit_->setPlainText(shown);
}

// After an empty text this returns the single space that stands in for it.
QString PreviewBox::text() const
{
    return edit_->toPlainText();
}

void PreviewBox::setTall(bool tall)
{
    tall_ = tall;
    setFixedHeight(tall ? tallHeight : shortHeight);
    edit_->setVerticalScrollBarPolicy(tall ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void PreviewBox::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // restyle() changes the editor's palette, not the box's own, so it doesn't lead back into this
    // handler.
    if (event->type() == QEvent::PaletteChange) restyle();
}

void PreviewBox::restyle()
{
    QPalette palette = edit_->palette();
    const Appearance look = Theme::appearanceOf(this);
    palette.setColor(QPalette::Text, Studio::ink2.resolve(look));
    palette.setColor(QPalette::Base, Qt::transparent);
    edit_->setPalette(palette);
}

void PreviewBox::paintEvent(QPaintEvent*)
{
    const Appearance look = Theme::appearanceOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    painter.fillPath(Studio::continuousRect(box, boxRadius), Studio::codeBg.resolve(look));
    painter.setPen(QPen(Studio::line.resolve(look), 1));
    painter.drawPath(Studio::continuousRect(Studio::insetForStroke(box, 1), Studio::radiusForStroke(boxRadius, 1)));
}

} // namespace talvix
