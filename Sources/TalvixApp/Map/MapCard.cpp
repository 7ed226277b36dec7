/*
 * Builds the card's child widgets, keeps them in step with the model and lays them out. Controls
 * write to the model, whose change signal comes back through changed(), which refreshes the parts
 * concerned. The canvas reports hovers and clicks: a hover is stored in the scene and shown as a
 * tooltip, a click goes to the host's handler or opens the inspector. place() does the layout for
 * all children but the tooltip, and it tells the canvas how much room the header and legend take
 * from the map. The legend and notice refreshes end in place() because their sizes feed that room.
 */
#include "TalvixApp/Map/MapCard.h"

#include <cmath>

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QRadialGradient>
#include <QVBoxLayout>

#include "TalvixApp/Map/DotGrid.h"
#include "TalvixApp/Map/MapLegend.h"
#include "TalvixApp/Model/GroupingLocale.h"
#include "TalvixApp/Map/MapTooltip.h"
#include "TalvixApp/Map/MapZoomButtons.h"
#include "TalvixApp/Map/PreparingNotice.h"
#include "TalvixCore/Screens/Map/NoticePlace.h"
#include "TalvixApp/Map/SiteMapCanvas.h"
#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Segmented.h"
#include "TalvixApp/Studio/ShadowOverhang.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/TextFitting.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {
namespace {

// One line of plain text in the card's header, cut with an ellipsis where it does not fit.
class CardLine : public QWidget {
public:
    CardLine(double size, QFont::Weight weight, DynamicColor color, QWidget* parent)
        : QWidget(parent), size_(size), weight_(weight), color_(color)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    void setText(const QString& text)
    {
        if (text == text_) return;
        text_ = text;
        // The size hint follows the text, so the layout has to ask for it again; update() alone
        // would repaint within the old width.
        updateGeometry();
        update();
    }
    QString text() const { return text_; }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(Studio::font(size_, weight_, this));
        // Rounded up, so that a text 80.3 points wide gets 81 and is not cut for want of a
        // fraction.
        return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text_))), static_cast<int>(std::ceil(metrics.height()))};
    }
    // A minimum width of zero lets a layout squeeze the line, and paintEvent() then shortens the
    // text with an ellipsis.
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QFont font = Studio::font(size_, weight_, this);
        painter.setFont(font);
        painter.setPen(color_.resolve(Theme::appearanceOf(this)));
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
                         TextFitting::elided(text_, Qt::ElideRight, QFontMetricsF(font), width()));
    }

private:
    double size_;
    QFont::Weight weight_;
    DynamicColor color_;
    QString text_;
};

QString modeTitle(MapColorMode mode)
{
    return QString::fromStdString(title(mode));
}

} // namespace

// The children come first, then the connections, then the first refreshes. refreshLegend() and
// refreshNotice() call place(), which uses the canvas, header, legend, zoom buttons and notice, so
// these must all exist by then.
MapCard::MapCard(CrawlModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(320, 260);
    ShadowOverhang::studioShadow(this, cornerRadius);

    canvas_ = new SiteMapCanvas(model_.scene(), [this] { return model_.mediaTime(); }, this);
    canvas_->setCornerRadius(cornerRadius);
    canvas_->setRevision(model_.mapRevision());
    canvas_->onHover([this](std::optional<int> node, QPointF at) { hovered(node, at); });
    canvas_->onSelect([this](int node) { selected(node); });
    canvas_->onViewChanged([this] { model_.bumpMapRevision(); });

    header_ = new QWidget(this);
    auto* block = new QVBoxLayout(header_);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(4);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    titleRow_ = row;
    auto* title = new CardLine(14, QFont::DemiBold, Studio::ink, header_);
    title->setText(QStringLiteral("Site map"));
    // Fixed in width, unlike the subtitle, so the title keeps its whole text when the row gets
    // tight.
    title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    title_ = title;
    row->addWidget(title_);
    extraSlot_ = new QWidget(header_);
    auto* extra = new QHBoxLayout(extraSlot_);
    extra->setContentsMargins(0, 0, 0, 0);
    extraSlot_->hide();
    row->addWidget(extraSlot_);
    row->addStretch(1);
    auto* colour = new CardLine(11.5, QFont::Normal, Studio::ink3, header_);
    colour->setText(QStringLiteral("Colour"));
    colour->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    colourLabel_ = colour;
    row->addWidget(colourLabel_);
    picker_ = new StudioButton(modeTitle(model_.mapColor()), StudioButton::Kind::normal, true, header_);
    picker_->setIcon(Icon::Name::arrowDown, 11);
    picker_->setAccessibleName(QStringLiteral("Colour"));
    connect(picker_, &QAbstractButton::clicked, this, [this] {
        // The menu is built anew for each click, so the check mark shows the model's present mode.
        // It lives on the stack: exec() returns only once the menu has closed, and the triggered
        // handlers run before it is destroyed.
        QMenu menu(this);
        for (const MapColorMode mode : allCases<MapColorMode>()) {
            QAction* action = menu.addAction(modeTitle(mode));
            action->setCheckable(true);
            action->setChecked(mode == model_.mapColor());
            connect(action, &QAction::triggered, this, [this, mode] { chooseColourMode(mode); });
        }
        menu.exec(picker_->mapToGlobal(QPoint(0, picker_->height())));
    });
    row->addWidget(picker_);
    layout_ = new Segmented({{QStringLiteral("rings"), QStringLiteral("Rings"), std::nullopt},
                             {QStringLiteral("constellation"), QStringLiteral("Constellation"), std::nullopt}},
                            QString::fromStdString(toString(model_.mapStyle())), true, header_);
    connect(layout_, &Segmented::selectionChanged, this, [this](const QVariant& value) {
        // A value that names no MapStyle gives an empty optional and leaves the model as it was.
        if (const auto style = fromString<MapStyle>(value.toString().toStdString())) model_.setMapStyle(*style);
    });
    row->addWidget(layout_);
    block->addLayout(row);
    extraRow_ = new QHBoxLayout;
    extraRow_->setContentsMargins(0, 0, 0, 0);
    block->addLayout(extraRow_);
    auto* subtitle = new CardLine(12, QFont::Normal, Studio::ink2, header_);
    subtitleLine_ = subtitle;
    block->addWidget(subtitleLine_);

    legend_ = new MapLegend(this);
    zoom_ = new MapZoomButtons(model_, *canvas_, this);
    tooltip_ = new MapTooltip(this);
    tooltip_->hide();
    notice_ = new PreparingNotice(this);

    connect(&model_, &CrawlModel::changed, this, &MapCard::changed);
    connect(&Theme::instance(), &Theme::appearanceChanged, this, &MapCard::refreshLegend);
    setAccessibleName(QStringLiteral("Site map"));
    refreshHeader();
    refreshLegend();
    refreshNotice();
}

MapCard::~MapCard() = default;

void MapCard::setSubtitle(const QString& subtitle)
{
    subtitle_ = subtitle;
    // The cast relies on the constructor having stored a CardLine here; the member is a plain
    // QWidget because CardLine is known only in this source.
    static_cast<CardLine*>(subtitleLine_)->setText(subtitle);
}

void MapCard::setLive(bool live)
{
    if (live == live_) return;
    live_ = live;
    refreshLegend();
    refreshNotice();
}

void MapCard::setExtraHeader(QWidget* view)
{
    // Takes out and destroys the view set before, so a host must not keep using it. takeAt() gives
    // up only the layout item, hence the two deletes. A null view leaves the slot empty and
    // hidden.
    auto* slot = static_cast<QHBoxLayout*>(extraSlot_->layout());
    while (QLayoutItem* item = slot->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (view) slot->addWidget(view);
    extraSlot_->setVisible(view != nullptr);
    place();
}

MapTooltip* MapCard::tooltip() const
{
    // isVisibleTo() asks whether the tooltip would show if the card did, so the answer holds even
    // while the card itself is not on screen.
    return tooltip_->isVisibleTo(this) ? tooltip_ : nullptr;
}

bool MapCard::showsColourPicker() const
{
    return picker_->isVisibleTo(this);
}

void MapCard::changed(ModelField field)
{
    switch (field) {
    case ModelField::mapRevision:
        canvas_->setRevision(model_.mapRevision());
        refreshLegend();
        // A smaller tree leaves a stale hover: no tooltip until the pointer reports again.
        if (hover_ && *hover_ >= model_.scene().graph().count()) tooltip_->hide();
        break;
    case ModelField::mapColor:
    case ModelField::mapStyle:
    case ModelField::detail: refreshHeader(); refreshLegend(); break;
    case ModelField::preparing: refreshNotice(); break;
    default: break;
    }
}

void MapCard::refreshHeader()
{
    const bool advanced = model_.detail() == Detail::advanced;
    colourLabel_->setVisible(advanced);
    picker_->setVisible(advanced);
    // The title and the layout switch are brought up to date in either detail level, so the picker
    // is already right when it appears.
    picker_->setTitle(modeTitle(model_.mapColor()));
    layout_->setSelection(QString::fromStdString(toString(model_.mapStyle())));
}

void MapCard::refreshLegend()
{
    // The swatch colours depend on the appearance, which is why a theme change is connected to
    // this method as well.
    const bool dark = Theme::appearanceOf(this) == Appearance::dark;
    legend_->setEntries(
        legendEntries(model_.mapColor(), model_.scene().graph(), MapColors(dark), live_, groupingLocale()));
    // New entries can change the legend's height and with it the map's room.
    place();
}

void MapCard::refreshNotice()
{
    const auto& preparing = model_.preparing();
    // The phase is passed on only during a live crawl that is preparing; otherwise the notice gets
    // a null string.
    notice_->setPhase(live_ && preparing ? QString::fromStdString(*preparing) : QString());
    place();
}

void MapCard::hovered(std::optional<int> node, QPointF at)
{
    hover_ = node;
    // mapTo() is given a whole point, so the fraction is added back afterwards: 10.4, 7.8 is
    // mapped as 10, 8 and then corrected by 0.4, -0.2.
    pointer_ = canvas_->mapTo(this, at.toPoint()) + (at - at.toPoint());
    // The scene's hover is set before the revision is bumped, so whatever redraws in answer to the
    // bump already finds the new node.
    model_.scene().hover = node;
    model_.bumpMapRevision();
    refreshTooltip();
}

void MapCard::refreshTooltip()
{
    const auto& graph = model_.scene().graph();
    // hover_ can outlive the tree it was reported for, so the index is checked against the present
    // graph before it is used.
    if (!hover_ || *hover_ < 0 || *hover_ >= graph.count()) {
        tooltip_->hide();
        return;
    }
    // A screen that takes the click for itself (the site map selects the page) has the note say so.
    tooltip_->setContent(MapTooltip::contentFor(graph.nodes()[static_cast<std::size_t>(*hover_)],
                                                select_ ? MapTooltip::Click::selects : MapTooltip::Click::opensInspector));
    // Below and to the right of the pointer, so the tooltip does not start under it.
    tooltip_->place(pointer_ + QPointF(16, 14));
    tooltip_->show();
    tooltip_->raise();
    // Raised last, so the notice stays on top where the two overlap.
    notice_->raise();
}

void MapCard::selected(int node)
{
    const auto& graph = model_.scene().graph();
    // A click on no node or on one no longer in the graph does nothing, for the host's handler
    // too.
    if (node < 0 || node >= graph.count()) return;
    if (select_) {
        select_(node);
        return;
    }
    model_.setRoute(Route::inspector(graph.nodes()[static_cast<std::size_t>(node)].url));
}

void MapCard::chooseColourMode(MapColorMode mode)
{
    model_.setMapColor(mode);
}

void MapCard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // place() uses the new size, which the widget already has when this event arrives.
    place();
}

void MapCard::fitExtra(int width)
{
    // indexOf() gives -1 when the slot is not in the title's row, which means it sits in the row
    // below.
    const bool inRow = titleRow_->indexOf(extraSlot_) >= 0;
    int needed = 0;
    int shown = 0;
    for (QWidget* item : {title_, extraSlot_, colourLabel_, static_cast<QWidget*>(picker_), static_cast<QWidget*>(layout_)}) {
        // isHidden() looks at the widget's own state and not at its parents', so the row can be
        // measured before the card is first shown.
        if (item->isHidden()) continue;
        needed += item->sizeHint().width();
        ++shown;
    }
    // Gaps lie only between shown widgets: four of them at a spacing of 10 add 30. The stretch
    // adds nothing to the need.
    needed += titleRow_->spacing() * std::max(0, shown - 1);
    // A hidden slot counts as fitting and so returns to the title's row.
    const bool fits = extraSlot_->isHidden() || needed <= width;
    // place() runs often, and without a change of row the layouts are left alone.
    if (fits == inRow) return;
    if (fits) {
        extraRow_->removeWidget(extraSlot_);
        // Index 1 is the place straight after the title, where the constructor put the slot.
        titleRow_->insertWidget(1, extraSlot_);
    } else {
        titleRow_->removeWidget(extraSlot_);
        extraRow_->addWidget(extraSlot_, 0, Qt::AlignLeft);
    }
}

void MapCard::place()
{
    const QRect whole = rect();
    canvas_->setGeometry(whole);
    const int headerWidth = std::max(0, width() - 36);
    // Comes before the header is measured, because moving the extra view to its own row makes the
    // header taller.
    fitExtra(headerWidth);
    header_->layout()->activate();
    const int headerHeight = header_->layout()->totalSizeHint().height();
    header_->setGeometry(18, 14, headerWidth, headerHeight);
    // A header on two lines pushes the map down as a legend on more lines pushes it up.
    const double headerBottom = std::max(74, 14 + headerHeight + 12);

    const QSize zoom = zoom_->sizeHint();
    zoom_->setGeometry(width() - 14 - zoom.width(), height() - 14 - zoom.height(), zoom.width(), zoom.height());
    // The legend gets what the zoom buttons and margins leave: a card 400 wide with buttons 30
    // wide gives 400 - 28 - 30 - 8 = 334.
    const QSize legend = legend_->sizeWithin(std::max(0, width() - 28 - zoom.width() - 8));
    legend_->setGeometry(14, height() - 14 - legend.height(), legend.width(), legend.height());
    // A legend on more lines pushes the map up.
    legendHeight_ = legend.height();
    // The legend's top edge is 14 above its own height from the bottom, so 38 leaves 24 points
    // free between it and the map.
    canvas_->setInsets({headerBottom, 0, legendHeight_ + 38, 0});

    // The notice stands beside the root's dot, which the crawl puts at the map's centre first.
    const QSize notice = notice_->sizeHint();
    // The same insets as the canvas got above; with others the notice would be placed for a map
    // lying elsewhere.
    const MapInsets insets{headerBottom, 0, legendHeight_ + 38, 0};
    canvas_->look();
    const MapFrame frame = model_.scene().frame({static_cast<double>(width()), static_cast<double>(height())}, insets);
    // The notice's bounds are the header's lower limit and the legend's top edge.
    const double top = preparingNoticeTop(frame, notice.height(), insets.top, height() - 14 - legendHeight_);
    notice_->setGeometry((width() - notice.width()) / 2, static_cast<int>(top), notice.width(), notice.height());
    // The canvas covers the whole card, so it has to lie under the header or it would take the
    // clicks meant for the header's controls.
    canvas_->stackUnder(header_);
}

void MapCard::paintEvent(QPaintEvent*)
{
    const Appearance appearance = Theme::appearanceOf(this);
    const double ratio = devicePixelRatioF();
    // The key names everything the backdrop below depends on. Anything more that the painting
    // comes to read belongs here too, or an old pixmap would go on being shown.
    const QString key = QStringLiteral("%1x%2/%3/%4").arg(width()).arg(height()).arg(int(appearance)).arg(ratio);
    QPainter painter(this);
    // The surface, its wash, the dot grid and the border are painted once per size and look;
    // the map redraws over them every frame.
    painter.drawPixmap(0, 0, background_.get(key, size(), ratio, [&](QPainter& card) {
        card.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        const QPainterPath shape = Studio::continuousRect(box, cornerRadius);
        card.fillPath(shape, Studio::mapBg.resolve(appearance));
        QRadialGradient wash(box.center(), 420);
        const QColor glow = Studio::red.glow.resolve(appearance);
        QColor clear = glow;
        // The same colour at zero alpha, so the wash fades out without shifting in hue.
        clear.setAlpha(0);
        wash.setColorAt(0, glow);
        wash.setColorAt(1, clear);
        card.fillPath(shape, wash);
        // The clip keeps the dots inside the rounded corners. It is lifted before the border is
        // stroked, so that the clip's edge does not cut into the border.
        card.setClipPath(shape);
        DotGrid::paint(card, box, appearance, ratio);
        card.setClipping(false);
        // Box and corner radius are both adjusted for the stroke's width, so the line follows the
        // outer shape from inside.
        card.strokePath(Studio::continuousRect(Studio::insetForStroke(box, 1), Studio::radiusForStroke(cornerRadius, 1)),
                        QPen(Studio::line.resolve(appearance), 1));
    }));
}

} // namespace talvix
