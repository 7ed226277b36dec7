#include "TalvixApp/Shell/StartupErrorView.h"

#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/IconView.h"
#include "TalvixApp/Studio/Palette.h"

#include <QLabel>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace talvix {

QString StartupErrorView::title()
{
    return QStringLiteral("Kelmar can\u2019t open its crawl database");
}

StartupErrorView::StartupErrorView(const QString& reason, QWidget* parent) : QWidget(parent)
{
    auto* icon = new IconView(Icon::Name::drive, 44, this);
    icon->setColor(Studio::ink3);
    auto* heading = new QLabel(title(), this);
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(Studio::font(20, QFont::DemiBold, this));
    heading->setAlignment(Qt::AlignCenter);
    // The reason comes from the system and may quote a path: shown as it is, never as markup.
    auto* description = new QLabel(reason, this);
    description->setTextFormat(Qt::PlainText);
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignCenter);
    description->setFont(Studio::font(13, QFont::Normal, this));
    description->setObjectName(QStringLiteral("reason"));
    description->setMaximumWidth(520);
    description->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Centred by a row of its own: a row gives the wrapped reason the height of the width it gets,
    // where a centred item of the column would be cut to the height of its preferred width.
    auto* reasonRow = new QHBoxLayout;
    reasonRow->addStretch(1);
    reasonRow->addWidget(description, 3);
    reasonRow->addStretch(1);

    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addSpacing(14);
    column->addWidget(heading, 0, Qt::AlignHCenter);
    column->addSpacing(6);
    column->addLayout(reasonRow);
    column->addStretch(1);
}

} // namespace talvix
