/*
 * Lays out a titled bar at the top of a widget and leaves the space below it empty.
 */
#include "TalvixApp/Screens/PlaceholderScreen.h"

#include "TalvixApp/Shell/ScreenBar.h"
#include "TalvixApp/Studio/Fonts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace talvix {

PlaceholderScreen::PlaceholderScreen(const QString& title, QWidget* parent) : QWidget(parent), title_(title)
{
    auto* heading = new QLabel(title_);
    // Plain text keeps a title containing markup characters from being rendered as rich text.
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(Studio::font(17, QFont::DemiBold, this));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new ScreenBar(heading, nullptr));
    // The stretch takes the spare height and so holds the bar at the top.
    column->addStretch(1);
}

} // namespace talvix
