/*
 * Paints a rounded, warning-tinted strip and lays an icon beside a title over a body text. The
 * constructor builds the child widgets once, setText only replaces their strings, and title() and
 * body() read back from those children, so the banner keeps no copy of its own.
 */
#include "TalvixApp/Screens/Overview/PartialBanner.h"

#include <QPainter>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/IconView.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

PartialBanner::PartialBanner(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = Boxes::row(this, 14, {18, 14, 18, 14});
    auto* mark = new IconView(Icon::Name::stop, 26, this);
    mark->setColor(Studio::warning);
    row->addWidget(mark, 0, Qt::AlignVCenter);
    auto* texts = new QWidget(this);
    auto* column = Boxes::column(texts, 2);
    title_ = new StyledText(13.5, Studio::ink, texts);
    title_->setWeight(QFont::DemiBold);
    title_->setWrapping(true);
    body_ = new StyledText(12.5, Studio::ink2, texts);
    body_->setWrapping(true);
    column->addWidget(title_);
    column->addWidget(body_);
    row->addWidget(texts, 1, Qt::AlignVCenter);
}

void PartialBanner::setText(const PartialBannerText& text)
{
    title_->setText(QString::fromStdString(text.title));
    body_->setText(QString::fromStdString(text.body));
    // Both texts go into one name, so assistive tools get the whole message from the banner
    // itself. It is set here because it must follow each change of text.
    setAccessibleName(title_->text() + QStringLiteral(". ") + body_->text());
}

QString PartialBanner::title() const
{
    return title_->text();
}

QString PartialBanner::body() const
{
    return body_->text();
}

void PartialBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance appearance = Theme::appearanceOf(this);
    // A pen 1 wide is centred on its path. With the path moved in by 0.5 the left stroke covers 0
    // to 1; on the bare rect it would cover -0.5 to 0.5 and lose half its width.
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = Studio::continuousRect(bounds, 14);
    painter.fillPath(shape, Studio::warning.opacity(0.12).resolve(appearance));
    painter.setPen(QPen(Studio::warning.opacity(0.35).resolve(appearance), 1));
    painter.drawPath(shape);
}

} // namespace talvix
