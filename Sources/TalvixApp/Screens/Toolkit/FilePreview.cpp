/*
 * Shows a read-only text in a rounded box with an optional note below it. Box paints the fill, the
 * text editor lies transparent over it, and Rim, a sibling stacked above the editor, paints the
 * border. setText compares the new text with shown_ and edits only the part that differs, so
 * shown_ and the editor's document must hold the same characters between calls.
 */
#include "TalvixApp/Screens/Toolkit/FilePreview.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

namespace {
constexpr double radius = 12;
}

// The code-coloured rounded box; its border is drawn over the text so the scrolled text never
// covers it.
class FilePreview::Box : public QWidget {
public:
    explicit Box(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(Studio::continuousRect(QRectF(rect()), radius),
                         Studio::codeBg.resolve(Theme::appearanceOf(this)));
    }
};

namespace {

class Rim : public QWidget {
public:
    explicit Rim(QWidget* box) : QWidget(box)
    {
        // Clicks, drags and the wheel must reach the text underneath, which this widget covers
        // completely.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            raise();
        }
        // The box still has to handle its own resize, so the event is only observed.
        return false;
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Studio::line.resolve(Theme::appearanceOf(this)), 1));
        painter.drawPath(
            Studio::continuousRect(Studio::insetForStroke(QRectF(rect()), 1), Studio::radiusForStroke(radius, 1)));
    }
};

} // namespace

FilePreview::FilePreview(QWidget* parent) : QWidget(parent)
{
    auto* column = Boxes::column(this, 6);
    box_ = new Box(this);
    auto* inside = Boxes::column(box_, 0, {1, 1, 1, 1});
    body_ = new QPlainTextEdit(box_);
    body_->setReadOnly(true);
    // Set after setReadOnly, which chooses interaction flags of its own.
    body_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    body_->setFrameShape(QFrame::NoFrame);
    body_->setLineWrapMode(QPlainTextEdit::NoWrap);
    body_->setFont(Studio::monoFont(11.5, QFont::Normal, body_));
    body_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    body_->viewport()->setAutoFillBackground(false);
    body_->document()->setDocumentMargin(13);
    body_->setAccessibleName(QStringLiteral("File preview"));
    inside->addWidget(body_);
    new Rim(box_);
    column->addWidget(box_, 1);
    note_ = new StyledText(11, Studio::ink3, this);
    column->addWidget(note_);
    setNote(std::nullopt);
}

void FilePreview::setText(const QString& text)
{
    if (text == shown_) return;
    // A keystroke in a pane's form changes a few characters of the file: only they are replaced,
    // so the preview lays out the lines they are on instead of the whole file.
    const qsizetype shorter = std::min(shown_.size(), text.size());
    qsizetype prefix = 0;
    while (prefix < shorter && shown_[prefix] == text[prefix])
        ++prefix;
    qsizetype suffix = 0;
    // Stopping at shorter - prefix keeps the two runs from overlapping. Going from "aa" to "aaa",
    // prefix is 2 and suffix stays 0, so one "a" is inserted at 2.
    while (suffix < shorter - prefix && shown_[shown_.size() - 1 - suffix] == text[text.size() - 1 - suffix])
        ++suffix;
    QTextCursor cursor(body_->document());
    cursor.setPosition(static_cast<int>(prefix));
    // Selects the old middle. From "# Acme" to "# Acne", prefix is 4 and suffix 1, so 4 to 5 is
    // selected and "m" becomes "n".
    cursor.setPosition(static_cast<int>(shown_.size() - suffix), QTextCursor::KeepAnchor);
    cursor.insertText(text.mid(prefix, text.size() - prefix - suffix));
    shown_ = text;
}

QString FilePreview::text() const
{
    return shown_;
}

void FilePreview::setNote(const std::optional<QString>& note)
{
    note_->setText(note.value_or(QString()));
    note_->setVisible(note.has_value());
}

QString FilePreview::note() const
{
    // Visibility is asked relative to this widget, so the answer holds even while the preview
    // itself is not on screen.
    return note_->isVisibleTo(this) ? note_->text() : QString();
}

} // namespace talvix
