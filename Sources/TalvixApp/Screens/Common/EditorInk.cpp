/*
 * Writes the text and placeholder colours of the editor's current look into its own palette.
 */
#include "TalvixApp/Screens/Common/EditorInk.h"

#include <QPalette>
#include <QWidget>

#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

void takeEditorInk(QWidget& editor)
{
    const Appearance appearance = Theme::appearanceOf(&editor);
    QPalette palette = editor.palette();
    palette.setColor(QPalette::Text, Studio::ink.resolve(appearance));
    palette.setColor(QPalette::PlaceholderText, Studio::ink3.resolve(appearance));
    // setPalette itself raises a palette change, which calls this again; the comparison ends that
    // round.
    if (palette != editor.palette()) editor.setPalette(palette);
}

} // namespace talvix
