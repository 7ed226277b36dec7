#pragma once

#include <QKeyEvent>

namespace talvix {

// A key pressed with no modifier but the keypad's own, which Qt adds to the keypad's keys.
inline bool isUnmodifiedKey(const QKeyEvent& key)
{
    return (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Return, or the keypad's Enter, pressed alone.
inline bool isPlainReturn(const QKeyEvent& key)
{
    return isUnmodifiedKey(key) && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter);
}

} // namespace talvix
