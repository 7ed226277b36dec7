/*
 * Supplies the selection behaviour that painted texts have in common and keeps no state of its
 * own. The caller owns the selection and passes in what copying and selecting all mean for it;
 * `handleKey` and `showMenu` only decide when these run.
 */
#include "TalvixApp/Studio/TextSelection.h"

#include <algorithm>

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

#include "TalvixApp/Studio/Palette.h"

namespace talvix::TextSelection {

namespace {

// Marks count as part of a word, so a letter followed by a separate combining accent is not split
// from it.
bool wordCharacter(QChar character)
{
    return character.isLetterOrNumber() || character.isMark() || character == QLatin1Char('_');
}

} // namespace

QColor highlight(Appearance appearance)
{
    return Studio::red.accent.opacity(appearance == Appearance::dark ? 0.45 : 0.28).resolve(appearance);
}

std::pair<int, int> wordAround(const QString& text, int position)
{
    const int size = static_cast<int>(text.size());
    if (size == 0) return {0, 0};
    // A position behind the last character moves onto it: 5 in "hello" becomes 4.
    const int at = std::clamp(position, 0, size - 1);
    // White space is taken as one character, even within a longer gap.
    if (text[at].isSpace()) return {at, at + 1};
    const bool word = wordCharacter(text[at]);
    const auto same = [word](QChar other) { return !other.isSpace() && wordCharacter(other) == word; };
    int first = at;
    int end = at + 1;
    // In "a_b, c" position 1 grows to {0, 3}, while position 3, the comma, stays {3, 4}: a word
    // ends it on the left and a space on the right.
    while (first > 0 && same(text[first - 1]))
        --first;
    while (end < size && same(text[end]))
        ++end;
    return {first, end};
}

void copy(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    if (clipboard->supportsSelection()) clipboard->setText(text, QClipboard::Selection);
}

bool handleKey(QKeyEvent& event, const std::function<void()>& copy, const std::function<void()>& selectAll)
{
    // `matches` follows the platform's own shortcuts, so no key is named here.
    if (event.matches(QKeySequence::Copy)) {
        copy();
        return true;
    }
    if (event.matches(QKeySequence::SelectAll)) {
        selectAll();
        return true;
    }
    return false;
}

void showMenu(QWidget& owner, QPoint globalPosition, bool hasSelection, const std::function<void()>& copy,
              const std::function<void()>& selectAll)
{
    QMenu menu(&owner);
    QAction* copying = menu.addAction(QStringLiteral("Copy"));
    copying->setEnabled(hasSelection);
    QObject::connect(copying, &QAction::triggered, &owner, [copy] { copy(); });
    QObject::connect(menu.addAction(QStringLiteral("Select All")), &QAction::triggered, &owner,
                     [selectAll] { selectAll(); });
    // Returns once the menu is closed; a chosen entry has by then run through its `triggered`
    // signal.
    menu.exec(globalPosition);
}

} // namespace talvix::TextSelection
