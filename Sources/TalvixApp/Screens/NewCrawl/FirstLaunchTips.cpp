/*
 * Builds a row of introductory cards from a list of tips and keeps their wording in step with the
 * crawl settings. The static tips function is the one source of the wording: the constructor makes
 * a card for each entry, and setSettings calls it again to refresh the body texts in place.
 */
#include "TalvixApp/Screens/NewCrawl/FirstLaunchTips.h"

#include <QVBoxLayout>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/NewCrawl/CrawlOptionsPanel.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/IconView.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixCore/Foundation/Records/CrawlSettings.h"

namespace talvix {

std::vector<FirstLaunchTips::Tip> FirstLaunchTips::tips(const CrawlSettings& settings)
{
    // Shares the options panel's calculation, so the two figures agree as long as both are given
    // the same settings.
    const auto ceiling = QString::number(CrawlOptionsPanel::rateFigure(settings));
    return {
        {Icon::Name::laptop, QStringLiteral("Runs on this computer"),
         QStringLiteral("No account and no uploads. Every crawl is saved locally.")},
        {Icon::Name::robot, QStringLiteral("Polite by default"),
         QStringLiteral("Respects robots.txt, eases off when a site slows, and caps at ") + ceiling +
             QStringLiteral(" requests a second.")},
        {Icon::Name::siteMap, QStringLiteral("Watch it unfold"),
         QStringLiteral("Pages appear on the map as their links are found.")},
    };
}

FirstLaunchTips::FirstLaunchTips(const CrawlSettings& settings, QWidget* parent) : QWidget(parent)
{
    auto* row = Boxes::row(this, 12);
    for (const Tip& tip : tips(settings)) {
        auto* card = new Card(this, 14, 14);
        card->content()->setSpacing(6);
        auto* icon = new IconView(tip.icon, 22, card);
        icon->setColor(Studio::red.accent);
        card->content()->addWidget(icon);
        card->content()->addSpacing(2);
        auto* title = new StyledText(12.5, Studio::ink, card);
        title->setWeight(QFont::DemiBold);
        title->setText(tip.title);
        card->content()->addWidget(title);
        auto* text = new StyledText(12.5, Studio::ink2, card);
        text->setWrapping(true);
        text->setText(tip.text);
        card->content()->addWidget(text);
        texts_.push_back(text);
        // Equal stretch gives the cards the same share of the width, and top alignment lets each
        // keep its own height when the texts wrap to different line counts.
        row->addWidget(card, 1, Qt::AlignTop);
    }
}

// Replaces body texts only; icons and titles stay as built. This relies on tips returning its
// entries in the same order for any settings, and the double bound guards the index should the two
// lengths differ.
void FirstLaunchTips::setSettings(const CrawlSettings& settings)
{
    const auto shown = tips(settings);
    for (std::size_t index = 0; index < texts_.size() && index < shown.size(); ++index)
        texts_[index]->setText(shown[index].text);
}

QString FirstLaunchTips::text(std::size_t index) const
{
    // An index past the last card gives an empty string.
    return index < texts_.size() ? texts_[index]->text() : QString();
}

} // namespace talvix
