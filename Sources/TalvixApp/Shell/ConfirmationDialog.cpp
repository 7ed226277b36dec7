/*
 * Builds a small modal dialog in one of two forms, a question with a destructive button or a plain
 * alert. Both constructors first call `build` for the texts, the layout and an empty button box,
 * then add their own buttons to that box. The labels carry object names, by which `title` and
 * `message` find them again.
 */
#include "TalvixApp/Shell/ConfirmationDialog.h"

#include "TalvixApp/Studio/Fonts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvix {

namespace {

// Fixing the format keeps Qt from guessing that a text with tags is rich text.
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
    // Found as a child, so `build` must have run before this.
    auto* buttons = findChild<QDialogButtonBox*>();
    cancel_ = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    confirm_ = buttons->addButton(destructiveTitle, QDialogButtonBox::DestructiveRole);
    // The safe answer is the default one.
    cancel_->setDefault(true);
    // A button box sends neither `accepted` nor `rejected` for a destructive button, so its click
    // is connected by hand. "Cancel" needs no such line, as its reject role goes through the box.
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

void ConfirmationDialog::build(const QString& title, const QString& message)
{
    setWindowTitle(QStringLiteral("Kelmar"));
    setWindowModality(Qt::WindowModal);
    auto* heading = plain(title, this);
    heading->setObjectName(QStringLiteral("title"));
    heading->setFont(Studio::font(14, QFont::DemiBold, this));
    auto* body = plain(message, this);
    body->setObjectName(QStringLiteral("message"));
    body->setFont(Studio::font(12.5, QFont::Normal, this));
    // A hidden label takes no room in the layout, so an empty message leaves no blank line.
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
    return findChild<QLabel*>(QStringLiteral("title"))->text();
}

QString ConfirmationDialog::message() const
{
    return findChild<QLabel*>(QStringLiteral("message"))->text();
}

} // namespace talvix
