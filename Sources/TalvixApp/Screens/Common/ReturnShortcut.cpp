#include "TalvixApp/Screens/Common/ReturnShortcut.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>

namespace talvix {

ReturnShortcut::ReturnShortcut(QAbstractButton& button) : QObject(&button)
{
    shortcut_ = new QShortcut(QKeySequence(Qt::Key_Return), &button);
    shortcut_->setContext(Qt::WindowShortcut);
    connect(shortcut_, &QShortcut::activated, &button, [&button] {
        if (button.isEnabled()) button.animateClick();
    });
    // A shortcut takes its key before the focused widget sees it, so it stands down while a field
    // holds the focus rather than letting the field claim the key.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
    follow(QApplication::focusWidget());
}

bool ReturnShortcut::holdsText(const QWidget* focused)
{
    if (!focused) return false;
    if (const auto* line = qobject_cast<const QLineEdit*>(focused)) return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(focused)) return !text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(focused)) return !plain->isReadOnly();
    if (const auto* box = qobject_cast<const QComboBox*>(focused)) return box->isEditable();
    return qobject_cast<const QAbstractSpinBox*>(focused) != nullptr;
}

void ReturnShortcut::follow(const QWidget* focused)
{
    shortcut_->setEnabled(!holdsText(focused));
}

} // namespace talvix
