/*
 * Shows how a page might look as a search result and as a shared link, each painted on its own
 * canvas with a picker above it. Both pickers lead to rebuild(), as do arriving and failing
 * pictures, and it makes new GoogleResult and SocialCard values from the current choices and
 * whatever the picture cache holds. Pictures are first requested when the section is shown, so a
 * section that never comes on screen requests none.
 */
#include "TalvixApp/Screens/Previews/PreviewsSection.h"

#include <QBoxLayout>
#include <QPainter>

#include "TalvixApp/Model/PreviewImages.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Insights/CardCanvas.h"
#include "TalvixApp/Screens/Previews/GoogleResult.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Segmented.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

// The closing rebuild() draws both cards before any picture is requested, since the section is not
// yet visible; showEvent() starts the loading.
PreviewsSection::PreviewsSection(PageRecord page, PreviewImages& images, QWidget* parent)
    : QWidget(parent), page_(std::move(page)), images_(images), info_(page_)
{
    auto* column = Boxes::column(this, 14);
    auto* searchHeader = new QWidget(this);
    auto* searchRow = Boxes::row(searchHeader, 8);
    auto* google = new StyledText(12, Studio::ink, searchHeader);
    google->setWeight(QFont::DemiBold);
    google->setText(QStringLiteral("Google"));
    // The option values are the mobile flag itself, so the handler can pass the selection straight
    // to setMobile().
    device_ = new Segmented({{false, QStringLiteral("Desktop"), Icon::Name::laptop},
                             {true, QStringLiteral("Mobile"), Icon::Name::computer}},
                            false, true, searchHeader);
    connect(device_, &Segmented::selectionChanged, this, [this](const QVariant& value) { setMobile(value.toBool()); });
    searchRow->addWidget(google);
    searchRow->addStretch(1);
    searchRow->addWidget(device_);
    column->addWidget(searchHeader);
    result_ = new CardCanvas(this);
    column->addWidget(result_);
    auto* divider = new QWidget(this);
    divider->setFixedHeight(1);
    divider->setAttribute(Qt::WA_StyledBackground);
    divider->setStyleSheet(QStringLiteral("background: rgba(128,128,128,60);"));
    column->addWidget(divider);

    auto* header = new QWidget(this);
    appsHeader_ = new QBoxLayout(QBoxLayout::LeftToRight, header);
    appsHeader_->setContentsMargins(0, 0, 0, 0);
    appsHeader_->setSpacing(8);
    auto* label = new StyledText(12, Studio::ink, header);
    label->setWeight(QFont::DemiBold);
    label->setText(QStringLiteral("Shared in apps"));
    std::vector<Segmented::Option> options;
    // Each option carries its app as an int and the handler casts it back, so the values must stay
    // those of the enum.
    for (const auto app : SocialCard::allApps)
        options.push_back({int(app), SocialCard::name(app), std::nullopt});
    apps_ = new Segmented(options, int(app_), false, header);
    connect(apps_, &Segmented::selectionChanged, this,
            [this](const QVariant& value) { setApp(SocialCard::App(value.toInt())); });
    appsHeader_->addWidget(label);
    appsHeader_->addStretch(1);
    appsHeader_->addWidget(apps_);
    column->addWidget(header);
    card_ = new CardCanvas(this);
    column->addWidget(card_);
    auto* note = new StyledText(11, Studio::ink3, this);
    note->setWrapping(true);
    note->setText(QStringLiteral("Close approximations from this page\u2019s tags. Each app crops images and shortens "
                                 "text its own way, and caches previews, so a change can take time to show."));
    column->addWidget(note);
    column->addStretch(1);

    // Neither handler looks at the address, so a picture for another part of the program also
    // redraws both cards. Failures count too, because the social card is told whether its image
    // has failed.
    connect(&images_, &PreviewImages::imageAdded, this, [this] { rebuild(); });
    connect(&images_, &PreviewImages::imageFailed, this, [this] { rebuild(); });
    rebuild();
}

// Asks only for an address that is present, not cached, not under way and not failed. Since
// rebuild() calls this and each arrival or failure calls rebuild(), the last two tests keep a
// pending or broken picture from being requested over and over.
void PreviewsSection::askAgainForDropped()
{
    if (!isVisible()) return;
    for (const auto& address : {info_.imageURL, info_.faviconURL}) {
        if (address && !images_.image(address) && !images_.isLoading(*address) && !images_.hasFailed(address))
            images_.load(address);
    }
}

// Both addresses go to the cache without the tests above, which is what gives a failed picture
// another try. This also runs when the window system shows the window again.
void PreviewsSection::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    images_.load(info_.imageURL);
    images_.load(info_.faviconURL);
}

void PreviewsSection::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // One line while label and picker fit side by side; stacked otherwise.
    const bool fits = width() >= 100 + apps_->sizeHint().width();
    appsHeader_->setDirection(fits ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

bool PreviewsSection::stackedHeader() const { return appsHeader_->direction() == QBoxLayout::TopToBottom; }

// Sets the picker as well, so a call from code leaves it showing the same app as the card.
void PreviewsSection::setApp(SocialCard::App app)
{
    app_ = app;
    apps_->setSelection(int(app));
    rebuild();
}

void PreviewsSection::setMobile(bool mobile)
{
    mobile_ = mobile;
    device_->setSelection(mobile);
    rebuild();
}

// One app has a fixed tint of its own; the others get the track colour at half its opacity, so an
// alpha of 0.2 becomes 0.1.
QColor PreviewsSection::backdrop() const
{
    if (app_ == SocialCard::App::whatsapp) return QColor::fromRgbF(0.93, 0.90, 0.86, 0.25);
    QColor track = Studio::track.resolve(Theme::appearanceOf(this));
    track.setAlphaF(track.alphaF() * 0.5);
    return track;
}

void PreviewsSection::rebuild()
{
    // The cache lets go of pictures it has not shown for a while: one this section shows is asked
    // for again. One that failed is asked for again only when the section next comes on screen.
    askAgainForDropped();
    // The canvas keeps the callbacks after this method returns, so they capture the result by
    // value. A later change of device or icon therefore needs new blocks, not just a repaint.
    const GoogleResult result(info_, mobile_, images_.image(info_.faviconURL));
    result_->setBlocks({{[result](double width) { return result.height(width); },
                         [result](QPainter& painter, const QRectF& rect, Appearance appearance) {
                             result.paint(painter, rect.topLeft(), rect.width(), appearance);
                         },
                         {}}},
                       0, 0);
    // The failed flag is passed beside the image because an absent picture alone does not tell one
    // still loading from one that will not come.
    const SocialCard card(app_, info_, images_.image(info_.imageURL), images_.hasFailed(info_.imageURL),
                          images_.image(info_.faviconURL));
    const QColor backdrop = this->backdrop();
    // The 36 is 18 of backdrop above and below the card, matching the offset of 18 in the
    // painting. The offered width is ignored, since the card has its own size.
    card_->setBlocks({{[card](double) { return card.height() + 36; },
                       [card, backdrop](QPainter& painter, const QRectF& rect, Appearance appearance) {
                           painter.setPen(Qt::NoPen);
                           painter.setBrush(backdrop);
                           painter.drawPath(Studio::continuousRect(rect, 12));
                           // Centred across the backdrop: a card 300 wide in a 400 wide area
                           // starts 50 from its left edge.
                           card.paint(painter, QPointF(rect.center().x() - card.width() / 2, rect.top() + 18), appearance);
                       },
                       {}}},
                     0, 0);
}

} // namespace talvix
