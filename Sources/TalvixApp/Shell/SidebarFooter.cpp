/*
 * Draws the foot of the sidebar from two small widgets that paint themselves: a settings button
 * and a version capsule. Both work out their size from the same paddings their painting uses, so
 * the numbers in sizeHint and paintEvent must change together. The footer lays them out at
 * opposite ends, draws the line above them and turns the button's click into settingsRequested,
 * leaving the opening of the window to whoever is connected.
 */
#include "TalvixApp/Shell/SidebarFooter.h"

#include "TalvixApp/Model/AppVersion.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/FocusRing.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Icon.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace talvix {

namespace {

// "Settings" with its gear, drawn plain in the footer's colour.
class SettingsLink : public QAbstractButton {
public:
    explicit SettingsLink(QWidget* parent) : QAbstractButton(parent)
    {
        setText(QStringLiteral("Settings"));
        setAccessibleName(text());
        setCursor(Qt::PointingHandCursor);
        // Reached by Tab but not by a click, so clicking the link does not take the keyboard from
        // the widget in use.
        setFocusPolicy(Qt::TabFocus);
        FocusRing::attach(this, 6);
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(Studio::font(12, QFont::Normal, this), this);
        // The icon's 16 and a gap of 8 make the 24 at which paintEvent starts the text. Rounding
        // up keeps a fractional text width from being cut.
        return {static_cast<int>(std::ceil(16 + 8 + metrics.horizontalAdvance(text()))), 22};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor color = Studio::ink2.resolve(Theme::appearanceOf(this));
        // Centred by height: at the hinted 22 the icon starts 3 from the top.
        Icon::paint(painter, Icon::Name::settings, QRectF(0, (height() - 16) / 2.0, 16, 16), color);
        painter.setFont(Studio::font(12, QFont::Normal, this));
        painter.setPen(color);
        painter.drawText(QRectF(24, 0, width() - 24, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
};

// The version on a ruby capsule.
class VersionPill : public QWidget {
public:
    VersionPill(QString text, QWidget* parent) : QWidget(parent), text_(std::move(text))
    {
        setToolTip(SidebarFooter::versionToolTip());
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(font(), this);
        // Leaves 3 before the text and 8 after it, as paintEvent does: a text 30.2 wide gives
        // 41.2, rounded up to 42.
        return {static_cast<int>(std::ceil(3 + metrics.horizontalAdvance(text_) + 8)),
                static_cast<int>(std::ceil(metrics.height() + 6))};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Appearance appearance = Theme::appearanceOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF shape(rect());
        painter.fillPath(Studio::capsule(shape), Studio::rubySoft.opacity(0.6).resolve(appearance));
        painter.setPen(QPen(Studio::ruby.opacity(0.22).resolve(appearance), 1));
        // A pen is centred on its path, so on the full shape half of the outline would fall
        // outside the widget.
        painter.drawPath(Studio::capsule(Studio::insetForStroke(shape, 1)));
        painter.setFont(font());
        painter.setPen(Studio::rubyInk.resolve(appearance));
        painter.drawText(shape.adjusted(3, 0, -8, 0), Qt::AlignCenter, text_);
    }

private:
    QString text_;
};

} // namespace

SidebarFooter::SidebarFooter(QWidget* parent) : QWidget(parent)
{
    settings_ = new SettingsLink(this);
    auto* pill = new VersionPill(versionText(), this);
    // The pill measures and draws with its own font(), so the font set here decides its size as
    // well as its look.
    pill->setFont(Studio::monoFont(10.5, QFont::Medium, this));
    pill_ = pill;
    connect(settings_, &QAbstractButton::clicked, this, &SidebarFooter::settingsRequested);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 12, 8, 0);
    row->addWidget(settings_, 0, Qt::AlignVCenter);
    // Takes the spare width, pushing the link to the left and the pill to the right.
    row->addStretch(1);
    row->addWidget(pill_, 0, Qt::AlignVCenter);
}

QString SidebarFooter::versionText()
{
    return AppVersion::shortVersion().value_or(QStringLiteral("dev"));
}

QString SidebarFooter::versionToolTip()
{
    return QStringLiteral("Kelmar ") + AppVersion::full() + QStringLiteral(". Everything stays on this computer.");
}

void SidebarFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Lies within the row's top margin of 12, so the link and the pill do not cover it.
    painter.fillRect(QRectF(0, 0, width(), 1), Studio::sideLine.resolve(Theme::appearanceOf(this)));
}

} // namespace talvix
