/*
 * Builds a panel that shows and edits a limit on the request rate: a large figure, a slider, a
 * warning and a box of promises. limit_ holds the value, and refresh pushes it into the figure,
 * slider and warning whether the change came from the slider or from setLimit. The slider's
 * handler emits limitChanged; setLimit has no emit of its own, so a caller can bring the panel up
 * to date with a value it already knows. limit_ may have a fraction, while the slider works in
 * whole numbers.
 */
#include "TalvixApp/Screens/Settings/SpeedLimitHero.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/FastSpeedWarning.h"
#include "TalvixApp/Screens/Common/RateSlider.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/IconView.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/RollingLabel.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Foundation/Records/CrawlSettings.h"

namespace talvix {

namespace {

// A rounded fill behind its content.
class Tinted : public QWidget {
public:
    Tinted(DynamicColor fill, double radius, QWidget* parent) : QWidget(parent), fill_(fill), radius_(radius) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The colour is resolved at each paint, so a repaint after a change of appearance picks up
        // the right one.
        painter.fillPath(Studio::continuousRect(QRectF(rect()), radius_), fill_.resolve(Theme::appearanceOf(this)));
    }

private:
    DynamicColor fill_;
    double radius_;
};

QWidget* promise(Icon::Name icon, const QString& text, QWidget* parent)
{
    QHBoxLayout* row = nullptr;
    auto* holder = Boxes::rowWidget(parent, 8, &row);
    auto* mark = new IconView(icon, 13, holder);
    // The colour follows from the icon: the lock takes the accent, other icons the colour for a
    // good state.
    mark->setColor(icon == Icon::Name::lock ? Studio::red.accent : Studio::ok);
    row->addWidget(mark, 0, Qt::AlignVCenter);
    auto* line = new StyledText(11.5, Studio::ink, holder);
    line->setWrapping(true);
    line->setText(text);
    row->addWidget(line, 1, Qt::AlignVCenter);
    return holder;
}

} // namespace

SpeedLimitHero::SpeedLimitHero(double limit, double top, QWidget* parent) : QWidget(parent), limit_(limit)
{
    auto* column = Boxes::column(this, 14, {0, 6, 0, 6});

    // rowWidget hands back the row's layout through this pointer, so the header can be filled
    // after it is already in the column.
    QHBoxLayout* header = nullptr;
    column->addWidget(Boxes::rowWidget(this, 12, &header));
    auto* tile = new Tinted(Studio::red.soft, 10, this);
    tile->setFixedSize(38, 38);
    auto* tileLayout = Boxes::column(tile, 0);
    auto* speed = new IconView(Icon::Name::speed, 20, tile);
    speed->setColor(Studio::red.accent);
    tileLayout->addWidget(speed, 0, Qt::AlignCenter);
    header->addWidget(tile, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto* title = new StyledText(14, Studio::ink, this);
    title->setWeight(QFont::DemiBold);
    title->setText(QStringLiteral("Crawl speed"));
    auto* explanation = new StyledText(12, Studio::ink2, this);
    explanation->setWrapping(true);
    explanation->setText(QStringLiteral("Kelmar finds the fastest pace each site answers comfortably at, and eases off "
                                        "the moment responses slow."));
    texts->addWidget(title);
    texts->addWidget(explanation);
    // The stretch gives spare width to the texts, which keeps the figure at the trailing edge.
    header->addLayout(texts, 1);
    header->addSpacing(12);
    auto* figure = new QVBoxLayout;
    figure->setSpacing(0);
    number_ = new RollingLabel(this);
    number_->setFont(Studio::font(30, QFont::Light, this));
    number_->setColor(Studio::ink);
    // Digits of equal width keep the figure from shifting sideways as its value changes.
    number_->setTabularDigits(true);
    number_->setAlignment(Qt::AlignRight);
    auto* unit = new StyledText(10.5, Studio::ink2, this);
    unit->setText(QStringLiteral("requests/s max"));
    figure->addWidget(number_, 0, Qt::AlignRight);
    figure->addWidget(unit, 0, Qt::AlignRight);
    header->addLayout(figure);

    auto* sliderBlock = new QVBoxLayout;
    sliderBlock->setSpacing(4);
    slider_ = new RateSlider(this);
    // The top loses its fraction and is at least 1: 20.9 becomes 20, and 0.5 becomes 1.
    slider_->setTop(std::max(1, static_cast<int>(top)));
    slider_->setAccessibleName(QStringLiteral("Crawl speed limit"));
    sliderBlock->addWidget(slider_);
    QHBoxLayout* ends = nullptr;
    sliderBlock->addWidget(Boxes::rowWidget(this, 0, &ends));
    auto* gentle = new StyledText(10.5, Studio::ink3, this);
    gentle->setText(QStringLiteral("Gentlest"));
    auto* fastest = new StyledText(10.5, Studio::ink3, this);
    fastest->setText(QStringLiteral("Fastest Kelmar allows"));
    ends->addWidget(gentle);
    ends->addStretch(1);
    ends->addWidget(fastest);
    column->addLayout(sliderBlock);
    connect(slider_, &RateSlider::rateChanged, this, [this](int value) {
        // Comparing whole parts keeps a fractional limit when the slider reports the number it
        // already stands for. With limit_ at 2.5, a reported 2 returns here and 2.5 survives; a
        // reported 3 is taken as a new limit.
        if (value == static_cast<int>(std::trunc(limit_))) return;
        limit_ = value;
        refresh();
        // Sent after limit_ and the display are up to date, so a listener finds the panel settled.
        emit limitChanged(value);
    });

    warning_ = new FastSpeedWarning(this, false);
    column->addWidget(warning_);

    auto* box = new Tinted(Studio::track, 10, this);
    auto* lines = Boxes::column(box, 6, {12, 12, 12, 12});
    promises_ = {QStringLiteral("Starts gently, then speeds up only while responses stay quick"),
                 QStringLiteral("Backs off at once when responses slow or the server says it\u2019s busy"),
                 QStringLiteral("Honours robots.txt Crawl-delay and the server\u2019s Retry-After"), publicPromise()};
    // Index 3 is the promise about public sites, the one with the lock. Adding or moving a line in
    // promises_ means changing this index as well.
    for (int index = 0; index < promises_.size(); ++index)
        lines->addWidget(promise(index == 3 ? Icon::Name::lock : Icon::Name::passed, promises_[index], box));
    column->addWidget(box);

    auto* note = new StyledText(11, Studio::ink2, this);
    note->setWrapping(true);
    note->setText(QStringLiteral("You can change the limit during a crawl from the Speed card on the live screen."));
    column->addWidget(note);
    // The first refresh has to wait until here, as it uses number_, slider_ and warning_.
    refresh();
}

QString SpeedLimitHero::publicPromise()
{
    // The number comes from the constant in CrawlSettings, so the text changes along with it. The
    // cast prints it without decimals.
    return QStringLiteral("Public sites are never sent more than %1 requests a second")
        .arg(static_cast<qlonglong>(CrawlSettings::publicRateLimit));
}

QStringList SpeedLimitHero::promises() const
{
    return promises_;
}

void SpeedLimitHero::setLimit(double limit)
{
    // The comparison uses the full value, so going from 2 to 2.5 counts as a change although the
    // whole part is the same.
    if (limit == limit_) return;
    limit_ = limit;
    refresh();
}

void SpeedLimitHero::refresh()
{
    const auto whole = wholePart(limit_);
    number_->setText(QString::number(whole), static_cast<double>(whole));
    slider_->setRate(static_cast<int>(whole));
    // The test uses the full limit, not the whole part. It is strict, so a limit exactly at the
    // threshold shows no warning.
    warning_->setVisible(limit_ > CrawlSettings::fastRateThreshold);
}

} // namespace talvix
