/*
 * Shows one crawl's address, state and clock in a painted capsule. setData stores a new Data and
 * calls refresh, which pushes the values derived from it into the child widgets. The public
 * accessors derive the same values from data_, so what they return matches what was last shown.
 */
#include "TalvixApp/Screens/Common/UrlCapsule.h"

#include <QHBoxLayout>
#include <QPainter>

#include "TalvixApp/Screens/Common/Dot.h"
#include "TalvixApp/Screens/Common/StatePill.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"

namespace talvix {

UrlCapsule::UrlCapsule(QWidget* parent) : QWidget(parent)
{
    // At least 340 rather than 420: a 1024-point window's header has no more room beside the live
    // screen's controls, and the host is what gives way.
    setMinimumWidth(minimumWidth);
    setMaximumWidth(520);
    setFixedHeight(34);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 12, 0);
    layout->setSpacing(9);
    dot_ = new Dot(8, Studio::ink3, this);
    layout->addWidget(dot_, 0, Qt::AlignVCenter);
    // The scheme and the site read as one address ("http://127.0.0.1:8741"), with no gap between.
    auto* address = new QHBoxLayout;
    address->setContentsMargins(0, 0, 0, 0);
    address->setSpacing(0);
    layout->addLayout(address);
    scheme_ = new StyledText(12, Studio::ink3, this);
    scheme_->setMono(true);
    // A fixed policy holds the label at its size hint, so a shortage of width is not taken from
    // the scheme; the pill and the clock are held the same way.
    scheme_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    address->addWidget(scheme_, 0, Qt::AlignVCenter);
    // Only the host gives way when the capsule is short, and keeps its start and its end.
    host_ = new StyledText(13, Studio::ink, this);
    host_->setWeight(QFont::DemiBold);
    host_->setElideMode(Qt::ElideMiddle);
    host_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    address->addWidget(host_, 0, Qt::AlignVCenter);
    pill_ = new StatePill(this);
    pill_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->addWidget(pill_, 0, Qt::AlignVCenter);
    // The stretch takes up spare width and pushes the clock to the right edge. The 16 after it
    // remains when there is nothing to spare, so pill and clock do not touch.
    layout->addStretch(1);
    layout->addSpacing(16);
    clock_ = new StyledText(12, Studio::ink3, this);
    clock_->setMono(true);
    clock_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->addWidget(clock_, 0, Qt::AlignVCenter);
    // Fills the children from the default Data, so the capsule is complete before the first
    // setData.
    refresh();
}

void UrlCapsule::setData(const Data& data)
{
    // The comparison covers every field, elapsed included, so a clock tick alone is enough for a
    // refresh while a repeated identical value costs nothing.
    if (data == data_) return;
    data_ = data;
    refresh();
}

DynamicColor UrlCapsule::dotColor() const
{
    // An empty optional equals neither state, so no open crawl gets the same muted dot as the
    // remaining states.
    if (data_.state == CrawlState::completed) return Studio::ok;
    if (data_.state == CrawlState::running) return Studio::red.accent;
    return Studio::ink3;
}

void UrlCapsule::refresh()
{
    const Data& data = data_;
    // The pill needs a definite state, so no open crawl is shown as ready.
    const CrawlState state = data.state.value_or(CrawlState::ready);
    dot_->setColor(dotColor());
    scheme_->setText(scheme());
    host_->setText(host());
    pill_->setState(state, data.finishing);
    clock_->setText(clock());
    // The label is read back from the pill, so this must come after setState or the name would
    // announce the previous state.
    setAccessibleName(scheme() + host() + QStringLiteral(", ") + pill_->look().label);
}

QString UrlCapsule::scheme() const
{
    return data_.seed.starts_with("http://") ? QStringLiteral("http://") : QStringLiteral("https://");
}

QString UrlCapsule::host() const
{
    return QString::fromStdString(data_.host);
}

QString UrlCapsule::clock() const
{
    return QString::fromStdString(Studio::clock(data_.elapsed));
}

void UrlCapsule::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance appearance = Theme::appearanceOf(this);
    const QRectF frame(rect());
    painter.fillPath(Studio::continuousRect(frame, 11), Studio::redSurface.panel.resolve(appearance));
    painter.setPen(QPen(Studio::line.resolve(appearance), 1));
    // A pen straddles its path, so the path and its radius are adjusted for the 1-point stroke.
    painter.drawPath(Studio::continuousRect(Studio::insetForStroke(frame, 1), Studio::radiusForStroke(11, 1)));
}

} // namespace talvix
