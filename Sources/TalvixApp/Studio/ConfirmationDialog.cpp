/*
 * Builds a window-modal question, or an alert with one button, on a common frame. Both
 * constructors first call build(), which makes the labels, the layout and an empty button box, and
 * then look that box up to add their own buttons. The pointer to the cancel button stays null in
 * an alert, and showEvent() uses this to choose the focus. Title and message are stored only in
 * their labels.
 */
#include "TalvixApp/Studio/ConfirmationDialog.h"

#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvix {

namespace {

// A label left to detect the format itself would render text that looks like markup; here
// "<b>x</b>" appears with its tags.
QLabel* plain(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

ConfirmationDialog::ConfirmationDialog(const QString& title, const QString& message, const QString& destructiveTitle,
                                       QWidget* parent)
    : QDialog(parent)
{
    build(title, message);
    auto* buttons = findChild<QDialogButtonBox*>();
    cancel_ = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    confirm_ = buttons->addButton(withMnemonic(destructiveTitle), QDialogButtonBox::DestructiveRole);
    // The safe answer is the default one, and Return reaches no other: the destructive button
    // takes a click, Space once it has been given focus, or its own mnemonic.
    confirm_->setAutoDefault(false);
    cancel_->setAutoDefault(true);
    cancel_->setDefault(true);
    paintCritical();
    // The critical colour is resolved for one appearance, so it must be resolved again when the
    // appearance changes.
    connect(&Theme::instance(), &Theme::appearanceChanged, this, [this] { paintCritical(); });
    // The box emits neither accepted nor rejected for a button with the destructive role, so
    // without this connection a click would leave the dialog open.
    connect(confirm_, &QPushButton::clicked, this, &QDialog::accept);
}

ConfirmationDialog::ConfirmationDialog(const QString& title, const QString& message, QWidget* parent)
    : QDialog(parent)
{
    build(title, message);
    auto* buttons = findChild<QDialogButtonBox*>();
    confirm_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    confirm_->setDefault(true);
}

QString ConfirmationDialog::withMnemonic(QString title)
{
    // Doubling must come before the marker is added, or the marker would be doubled too. "Save &
    // Quit" becomes "&Save && Quit"; an empty title stays empty.
    title.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return title.isEmpty() ? title : QLatin1Char('&') + title;
}

void ConfirmationDialog::paintCritical()
{
    QPalette palette = confirm_->palette();
    const QColor critical = Studio::critical.resolve(Theme::appearanceOf(this));
    palette.setColor(QPalette::ButtonText, critical);
    palette.setColor(QPalette::WindowText, critical);
    confirm_->setPalette(palette);
}

void ConfirmationDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Focus starts on the safe answer, so that Space does not confirm either.
    (cancel_ ? cancel_ : confirm_)->setFocus(Qt::OtherFocusReason);
}

void ConfirmationDialog::build(const QString& title, const QString& message)
{
    setWindowTitle(QStringLiteral("Kelmar"));
    setWindowModality(Qt::WindowModal);
    // A question to answer, not a window to keep: no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* heading = plain(title, this);
    heading->setObjectName(QStringLiteral("title"));
    heading->setFont(Studio::font(14, QFont::DemiBold, this));
    auto* body = plain(message, this);
    body->setObjectName(QStringLiteral("message"));
    body->setFont(Studio::font(12.5, QFont::Normal, this));
    // A hidden label takes no room in the layout, so an alert without a message shows no blank
    // line.
    body->setVisible(!message.isEmpty());
    auto* buttons = new QDialogButtonBox(this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(22, 20, 22, 16);
    column->setSpacing(8);
    column->addWidget(heading);
    column->addWidget(body);
    column->addSpacing(8);
    column->addWidget(buttons);
    setMinimumWidth(380);
}

QString ConfirmationDialog::title() const
{
    // Found by the object name set in build(); the two strings must stay the same, since a failed
    // lookup returns null and is dereferenced here.
    return findChild<QLabel*>(QStringLiteral("title"))->text();
}

QString ConfirmationDialog::message() const
{
    return findChild<QLabel*>(QStringLiteral("message"))->text();
}

} // namespace talvix
