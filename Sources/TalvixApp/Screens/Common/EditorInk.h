#pragma once

class QWidget;

namespace talvix {

// An editor given a style sheet no longer follows the application's palette changes: this gives
// its text and placeholder the ink of the look it is in now, so an editor made in one appearance
// reads in the other. Its owner calls it when made and on every palette change.
void takeEditorInk(QWidget& editor);

} // namespace talvix
