#pragma once

#include <algorithm>
#include <functional>
#include <utility>

#include <QColor>
#include <QPoint>
#include <QString>

#include "TalvixApp/Studio/Appearance.h"

class QKeyEvent;
class QWidget;

// What painted texts that the user can select share: the highlight behind a selection, the word
// a double click takes, the clipboard and the context menu. GUI thread.
namespace talvix::TextSelection {

// A selected stretch of characters, [from, to) once ordered; empty when both ends meet.
struct Span {
    int anchor = 0;
    int caret = 0;
    int from() const { return std::min(anchor, caret); }
    int to() const { return std::max(anchor, caret); }
    bool empty() const { return anchor == caret; }
    bool operator==(const Span&) const = default;
};

// The colour painted behind selected text.
QColor highlight(Appearance appearance);
// The word around `position` of `text` as [first, end): letters and digits, or the run of
// other characters the position falls in. A position at the end takes the word before it.
std::pair<int, int> wordAround(const QString& text, int position);
// Puts `text` on the clipboard, and on the selection clipboard where the desktop has one.
void copy(const QString& text);
// Copy and Select All, as a text field offers them; answers whether the key was one of them.
bool handleKey(QKeyEvent& event, const std::function<void()>& copy, const std::function<void()>& selectAll);
// The "Copy" and "Select All" menu at `globalPosition`; Copy is off without a selection.
void showMenu(QWidget& owner, QPoint globalPosition, bool hasSelection, const std::function<void()>& copy,
              const std::function<void()>& selectAll);

} // namespace talvix::TextSelection
