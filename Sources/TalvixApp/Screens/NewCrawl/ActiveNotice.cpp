/*
 * Draws a tinted, rounded strip with an icon, a wrapping sentence and a button. setCrawl sets
 * everything that depends on the host or on the paused state, so icon, wording and button title
 * change together. A click on the button is passed on as watchRequested, and nothing in the strip
 * itself changes.
 */
#include "TalvixApp/Screens/NewCrawl/ActiveNotice.h"

#include <QPainter>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/IconView.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

ActiveNotice::ActiveNotice(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* layout = Boxes::row(this, 10, {14, 10, 14, 10});
    icon_ = new IconView(Icon::Name::live, 16, this);
    layout->addWidget(icon_, 0, Qt::AlignVCenter);
    text_ = new StyledText(12.5, Studio::ink, this);
    text_->setWrapping(true);
    // The stretch of 1 gives the text the spare width, while the icon and the button, at 0, claim
    // none of it.
    layout->addWidget(text_, 1, Qt::AlignVCenter);
    layout->addSpacing(8);
    button_ = new StudioButton({}, StudioButton::Kind::normal, true, this);
    layout->addWidget(button_, 0, Qt::AlignVCenter);
    connect(button_, &QAbstractButton::clicked, this, &ActiveNotice::watchRequested);
    // The button was made without a title and the text without words; this call fills both in for
    // a running crawl with an empty host.
    setCrawl({}, false);
}

void ActiveNotice::setCrawl(const QString& host, bool paused)
{
    paused_ = paused;
    icon_->setName(paused ? Icon::Name::pause : Icon::Name::live);
    icon_->setColor(paused ? Studio::ink2 : Studio::red.accent);
    // Only the middle run depends on paused. It begins with a space because the host before it is
    // a run of its own, set apart by its weight.
    text_->setRuns({TextRun{host, {}, QFont::DemiBold},
                    TextRun{paused ? QStringLiteral(" is paused. ") : QStringLiteral(" is still crawling. ")},
                    TextRun{QStringLiteral("Starting a new crawl stops it first; its data is kept, so you can resume "
                                           "it later."),
                            Studio::ink2}});
    button_->setTitle(paused ? QStringLiteral("Go to crawl") : QStringLiteral("Watch it"));
    button_->setIcon(Icon::Name::forward, 12);
    button_->setIconAfterTitle(true);
}

QString ActiveNotice::text() const
{
    return text_->text();
}

QString ActiveNotice::buttonTitle() const
{
    return button_->face().title;
}

void ActiveNotice::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance appearance = Theme::appearanceOf(this);
    const QRectF frame(rect());
    painter.fillPath(Studio::continuousRect(frame, 12), Studio::red.soft.opacity(0.6).resolve(appearance));
    painter.setPen(QPen(Studio::red.accent.opacity(0.18).resolve(appearance), 1));
    // A pen paints half its width to each side of the path, so the border follows an inset frame
    // with its own radius, not the fill's outline. The painter has no brush set, so this draws the
    // line alone and leaves the tint as it is.
    painter.drawPath(Studio::continuousRect(Studio::insetForStroke(frame, 1), Studio::radiusForStroke(12, 1)));
}

} // namespace talvix
