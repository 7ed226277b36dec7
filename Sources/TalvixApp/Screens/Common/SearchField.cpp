/*
 * Lays out an icon, a line edit and a clear button in a box it paints itself. The line edit is the
 * only store of the text: typing, setText and the clear button all change it, and its textChanged
 * signal updates the button and is passed on. Return is stopped twice, as a shortcut in
 * eventFilter and as a key press in keyPressEvent.
 */
#include "TalvixApp/Screens/Common/SearchField.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Icon.h"
#include "TalvixApp/Studio/IconButton.h"
#include "TalvixApp/Studio/IconView.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/PlainKeys.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {
SearchField::SearchField(const QString& prompt, int width, QWidget* parent) : QWidget(parent)
{
    setFixedSize(width, 28);
    auto* row = Boxes::row(this, 7, {9, 0, 9, 0});
    auto* icon = new IconView(Icon::Name::search, 14, this);
    icon->setColor(Studio::ink3);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    edit_ = new QLineEdit(this);
    edit_->setFrame(false);
    edit_->setPlaceholderText(prompt);
    edit_->setAccessibleName(prompt);
    edit_->setFont(Studio::font(12.5, QFont::Normal, edit_));
    // Lets the box painted by paintEvent show through.
    edit_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    row->addWidget(edit_, 1, Qt::AlignVCenter);
    clear_ = new IconButton(Icon::Name::cancel, 12, Studio::ink3, QSize(14, 14), QStringLiteral("Clear search"), this);
    // A click on the button leaves the focus in the line edit, so typing can go on at once.
    clear_->setFocusPolicy(Qt::NoFocus);
    clear_->setToolTip({});
    // textChanged comes only with a change, so the state for an empty field is set here.
    clear_->hide();
    row->addWidget(clear_, 0, Qt::AlignVCenter);
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        clear_->setVisible(!text.isEmpty());
        emit textChanged(text);
    });
    // Clearing goes through textChanged, which hides the button and tells the owner.
    connect(clear_, &QAbstractButton::clicked, this, [this] { edit_->clear(); });
    edit_->installEventFilter(this);
}

bool SearchField::eventFilter(QObject* watched, QEvent* event)
{
    // The filter follows every keystroke, so Return in the field only confirms it (and tells
    // `returnPressed`): it is the field's, not the shortcut of a sheet's default button that
    // would close the sheet.
    if (watched == edit_ && event->type() == QEvent::ShortcutOverride && isPlainReturn(*static_cast<QKeyEvent*>(event))) {
        // Accepting a ShortcutOverride makes Qt deliver the key as an ordinary key press instead
        // of firing a shortcut.
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SearchField::keyPressEvent(QKeyEvent* event)
{
    // The field has done with Return; it goes no further up to a dialog.
    if (isPlainReturn(*event)) return event->accept();
    QWidget::keyPressEvent(event);
}

QString SearchField::text() const
{
    return edit_->text();
}

void SearchField::setText(const QString& text)
{
    // QLineEdit::setText moves the cursor to the end, so an owner that writes the same text back
    // after each edit would otherwise disturb typing in the middle.
    if (edit_->text() != text) edit_->setText(text);
}

void SearchField::paintEvent(QPaintEvent*)
{
    const Appearance appearance = Theme::appearanceOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    painter.fillPath(Studio::continuousRect(box, 9), Studio::redSurface.bg.resolve(appearance));
    painter.strokePath(Studio::continuousRect(Studio::insetForStroke(box, 1), Studio::radiusForStroke(9, 1)),
                       QPen(Studio::line2.resolve(appearance), 1));
}

} // namespace talvix
