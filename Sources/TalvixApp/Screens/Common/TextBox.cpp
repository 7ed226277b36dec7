/*
 * Wraps a QPlainTextEdit in a widget that paints the box and border itself, while the editor on
 * top stays transparent. Each text change in the editor first updates the placeholder's visibility
 * and then, unless setText is running, goes out as `edited`. The placeholder is a separate label
 * under the editor, created on the first setPlaceholder call.
 */
#include "TalvixApp/Screens/Common/TextBox.h"

#include <QEvent>
#include <QPainter>
#include <QPlainTextEdit>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/EditorInk.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

TextBox::TextBox(Style style, int height, QWidget* parent) : QWidget(parent), style_(style)
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* column = Boxes::column(this, 0, {6, 6, 6, 6});
    editor_ = new QPlainTextEdit(this);
    editor_->setFrameShape(QFrame::NoFrame);
    const auto font = style.mono ? Studio::monoFont(style.fontSize, QFont::Normal, editor_)
                                 : Studio::font(style.fontSize, QFont::Normal, editor_);
    editor_->setFont(font);
    editor_->setLineWrapMode(style.wraps ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    // An opaque editor would cover both the fill painted by paintEvent and the placeholder lying
    // beneath it.
    editor_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    editor_->viewport()->setAutoFillBackground(false);
    editor_->document()->setDocumentMargin(2);
    column->addWidget(editor_);
    // The placeholder is refreshed before quiet_ is tested, so it also follows text set by
    // setText.
    connect(editor_, &QPlainTextEdit::textChanged, this, [this] {
        refreshPlaceholder();
        if (!quiet_) emit edited(editor_->toPlainText());
    });
    takeEditorInk(*editor_);
}

void TextBox::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The constructor applies the ink once; a later palette change needs it applied again.
    if (event->type() == QEvent::PaletteChange) takeEditorInk(*editor_);
}

QString TextBox::text() const
{
    return editor_->toPlainText();
}

void TextBox::setText(const QString& text)
{
    // setPlainText resets the cursor and the undo history, so equal text is left alone.
    if (text == editor_->toPlainText()) return;
    // textChanged fires inside setPlainText, so the flag must be up before the call and down right
    // after it.
    quiet_ = true;
    editor_->setPlainText(text);
    quiet_ = false;
}

void TextBox::setPlaceholder(const QString& text, int left, int top)
{
    if (!placeholder_) {
        placeholder_ = new StyledText(style_.fontSize, Studio::ink3, this);
        placeholder_->setMono(style_.mono);
        placeholder_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    placeholder_->setText(text);
    placeholder_->move(left, top);
    placeholder_->resize(placeholder_->sizeHint());
    // Children created later stack on top, so the label has to be lowered behind the editor. Later
    // calls reuse the label and change its text and position.
    placeholder_->lower();
    refreshPlaceholder();
}

void TextBox::refreshPlaceholder()
{
    if (placeholder_) placeholder_->setVisible(editor_->document()->isEmpty());
}

void TextBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance appearance = Theme::appearanceOf(this);
    const QRectF box(rect());
    painter.fillPath(Studio::continuousRect(box, style_.radius), style_.fill.resolve(appearance));
    painter.setPen(QPen(Studio::line.resolve(appearance), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(Studio::continuousRect(Studio::insetForStroke(box, 1), Studio::radiusForStroke(style_.radius, 1)));
}

} // namespace talvix
