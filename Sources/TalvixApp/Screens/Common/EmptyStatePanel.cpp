/*
 * Builds a centred column of icon, title and description once, from texts given at construction,
 * and reads the texts back from its StyledText children.
 */
#include "TalvixApp/Screens/Common/EmptyStatePanel.h"

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/IconView.h"
#include "TalvixApp/Studio/Palette.h"

namespace talvix {

EmptyStatePanel::EmptyStatePanel(Icon::Name icon, const QString& title, const QString& description, QWidget* parent)
    : QWidget(parent), icon_(icon)
{
    auto* column = Boxes::column(this, 0, {32, 32, 32, 32});
    // Pairs with the stretch at the end: both take half of the spare height.
    column->addStretch(1);
    auto* mark = new IconView(icon, 40, this);
    mark->setColor(Studio::ink3);
    column->addWidget(mark, 0, Qt::AlignHCenter);
    column->addSpacing(14);
    title_ = new StyledText(17, Studio::ink, this);
    title_->setWeight(QFont::DemiBold);
    title_->setText(title);
    title_->setAlignment(Qt::AlignHCenter);
    column->addWidget(title_, 0, Qt::AlignHCenter);
    column->addSpacing(6);
    description_ = new StyledText(13, Studio::ink2, this);
    description_->setText(description);
    description_->setAlignment(Qt::AlignHCenter);
    column->addWidget(description_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    // There is no setter for either text, so the name can be joined once: "No pages" and "Start a
    // crawl" are read as "No pages. Start a crawl".
    setAccessibleName(title + QStringLiteral(". ") + description);
}

QString EmptyStatePanel::title() const
{
    return title_->text();
}

QString EmptyStatePanel::description() const
{
    return description_->text();
}

} // namespace talvix
