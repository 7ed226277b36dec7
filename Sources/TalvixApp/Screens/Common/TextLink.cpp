/*
 * Builds a button out of a text label and an optional icon in a row. The button supplies clicks
 * and the accessible name, and the children do the drawing.
 */
#include "TalvixApp/Screens/Common/TextLink.h"

#include <QLayout>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/FocusRing.h"
#include "TalvixApp/Studio/IconView.h"
#include "TalvixApp/Studio/Palette.h"

namespace talvix {

TextLink::TextLink(const QString& text, std::optional<Icon::Name> icon, double size, QWidget* parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(text);
    auto* row = Boxes::row(this, 5);
    auto* label = new StyledText(size, Studio::red.ink, this);
    label->setWeight(QFont::Medium);
    label->setText(text);
    // Without this the label would be the widget under the mouse and could keep presses from the
    // button.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label, 0, Qt::AlignVCenter);
    if (!icon) return;
    auto* mark = new IconView(*icon, 12, this);
    mark->setColor(Studio::red.ink);
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(mark, 0, Qt::AlignVCenter);
    FocusRing::attach(this, 4);
}

QSize TextLink::sizeHint() const
{
    return layout()->sizeHint();
}

// QAbstractButton leaves paintEvent pure virtual, so an override is required even though nothing
// is drawn here.
void TextLink::paintEvent(QPaintEvent*) {}

} // namespace talvix
