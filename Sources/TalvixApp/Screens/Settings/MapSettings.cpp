/*
 * Builds the form for the map's default style, colouring, labels, animation and simplification
 * limit, and draws the two style tiles. Style and colour belong to the model: a choice is handed
 * to it, and refresh() sets the tiles and the colour box from what the model then holds. Labels,
 * animation and limit take another path: they are written to the preferences first, and the model
 * is then told to reload them. These three controls are filled once, on construction, and do not
 * follow later changes made elsewhere.
 */
#include "TalvixApp/Screens/Settings/MapSettings.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Model/PreferenceKeys.h"
#include "TalvixApp/Model/Preferences.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/SwitchToggle.h"
#include "TalvixApp/Screens/Settings/SettingsForm.h"
#include "TalvixApp/Screens/Settings/StylePreview.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Screens/Settings/MapChoices.h"

namespace talvix {

namespace {

// Shared by the tile's fill and its border, so both follow the same corner.
constexpr double tileRadius = 12;

// The preview's well: the map's background in a rounded rectangle.
class PreviewWell : public QWidget {
public:
    // The well lies on top of the tile, so it lets the mouse through; otherwise a click on the
    // drawing would not reach the button. The preview and the two texts do the same.
    explicit PreviewWell(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The colour is resolved at each paint, so a repaint is enough to follow a switch between
        // light and dark.
        painter.fillPath(Studio::continuousRect(QRectF(rect()), 8), Studio::mapBg.resolve(Theme::appearanceOf(this)));
    }
};

int storedLimit(const Preferences& preferences)
{
    const auto stored = preferences.integer(PreferenceKeys::mapGroupLimit);
    // With no stored value the default limit applies, and the box shows it without storing it.
    return stored ? static_cast<int>(*stored) : MapChoices::defaultGroupLimit;
}

} // namespace

StyleTile::StyleTile(MapStyle style, const QString& title, const QString& description, QWidget* parent)
    : QAbstractButton(parent), style_(style)
{
    // Qt flips a checkable button before it emits clicked, so the checked state is provisional
    // until MapSettings sets it from the model.
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    // The title is drawn by a child widget and the button has no text of its own, so assistive
    // tools need the name set here.
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = Boxes::column(this, 8, {10, 10, 10, 10});
    auto* well = new PreviewWell(this);
    well->setFixedHeight(110);
    auto* inside = Boxes::column(well, 0);
    auto* preview = new StylePreview(style, well);
    preview->setAttribute(Qt::WA_TransparentForMouseEvents);
    inside->addWidget(preview);
    column->addWidget(well);
    auto* name = new StyledText(12.5, Studio::ink, this);
    name->setWeight(QFont::Medium);
    name->setText(title);
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(name);
    auto* text = new StyledText(11, Studio::ink2, this);
    text->setWrapping(true);
    text->setText(description);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(text);
}

void StyleTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance appearance = Theme::appearanceOf(this);
    const QRectF box(rect());
    painter.fillPath(Studio::continuousRect(box, tileRadius), Studio::redSurface.bg.resolve(appearance));
    // One width feeds the pen, the inset and the radius. A pen is centred on its path, so a 1.5
    // point border drawn on the widget's edge would lose its outer 0.75; the inset keeps all of it
    // inside.
    const double width = borderWidth();
    painter.setPen(QPen((isChecked() ? Studio::red.accent : Studio::line2).resolve(appearance), width));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(
        Studio::continuousRect(Studio::insetForStroke(box, width), Studio::radiusForStroke(tileRadius, width)));
}

MapSettings::MapSettings(CrawlModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    auto* column = Boxes::column(this, 0);
    auto* form = new SettingsForm(this);
    column->addWidget(form);
    Preferences& preferences = model_.defaults();

    auto* styles = form->section(QStringLiteral("Default style"));
    QHBoxLayout* tiles = nullptr;
    auto* row = Boxes::rowWidget(styles, 12, &tiles);
    tiles->setContentsMargins(0, 4, 0, 4);
    rings_ = new StyleTile(MapStyle::rings, QStringLiteral("Rings"),
                           QStringLiteral("Each ring is one more click from the start."), row);
    constellation_ = new StyleTile(MapStyle::constellation, QStringLiteral("Constellation"),
                                   QStringLiteral("Each section of the site becomes its own cluster."), row);
    for (auto* tile : {rings_, constellation_}) {
        tiles->addWidget(tile, 1);
        // Choosing the tile already chosen sets the style again: the map is redrawn, not laid out.
        connect(tile, &QAbstractButton::clicked, this, [this, tile] {
            model_.setMapStyle(tile->style());
            // Clicking the chosen Rings tile first unchecks it. This direct call checks it again
            // from the model, without relying on a change signal for a style that stayed the same.
            refresh();
        });
    }
    styles->addRow(row);

    auto* display = form->section(QStringLiteral("Display"));
    color_ = new QComboBox;
    // Each item carries its mode as an integer, which the handler below casts back and refresh()
    // searches for, so the order of the items is free to change.
    for (auto mode : {MapColorMode::section, MapColorMode::status, MapColorMode::speed, MapColorMode::depth})
        color_->addItem(QString::fromStdString(MapChoices::colorTitle(toString(mode))), static_cast<int>(mode));
    display->addRow(SettingsSection::labelled(QStringLiteral("Default colour"), {}, color_, display));
    // activated fires for the user's choice and not for setCurrentIndex(), so refresh() can move
    // the box without writing to the model.
    connect(color_, &QComboBox::activated, this,
            [this](int index) { model_.setMapColor(static_cast<MapColorMode>(color_->itemData(index).toInt())); });

    labels_ = new SwitchToggle;
    // Set before the connection below, so opening the tab stores nothing and redraws nothing.
    labels_->setChecked(preferences.isOn(PreferenceKeys::mapLabels));
    display->addRow(SettingsSection::labelled(QStringLiteral("Show section labels"), {}, labels_, display));
    connect(labels_, &QAbstractButton::toggled, this, [this, &preferences](bool on) {
        // The order matters: the value has to be stored before the model reloads it, and reloaded
        // before the revision asks for a redraw.
        preferences.set(PreferenceKeys::mapLabels, on);
        model_.reloadMapPreferences();
        model_.bumpMapRevision();
    });
    animate_ = new SwitchToggle;
    animate_->setChecked(preferences.isOn(PreferenceKeys::mapAnimate));
    display->addRow(SettingsSection::labelled(
        QStringLiteral("Animate new pages"),
        QStringLiteral("Pages ease out from the page that linked to them. Turns off when the desktop turns animations "
                       "off."),
        animate_, display));
    connect(animate_, &QAbstractButton::toggled, this, [this, &preferences](bool on) {
        preferences.set(PreferenceKeys::mapAnimate, on);
        // The map picks the new value up with its next frame; nothing to redraw now.
        model_.reloadMapPreferences();
    });

    auto* large = form->section(QStringLiteral("Large sites"));
    limit_ = new QComboBox;
    for (int limit : MapChoices::groupLimits)
        limit_->addItem(QString::fromStdString(MapChoices::groupLimitTitle(limit, groupingLocale())), limit);
    // A stored limit that is not among the choices gives index -1, and the box then shows no
    // selection.
    limit_->setCurrentIndex(limit_->findData(storedLimit(preferences)));
    large->addRow(SettingsSection::labelled(
        QStringLiteral("Simplify beyond"),
        QStringLiteral("Above this size, links to the outermost pages are not drawn so the map stays smooth."), limit_,
        large));
    connect(limit_, &QComboBox::activated, this, [this, &preferences](int index) {
        const int limit = limit_->itemData(index).toInt();
        preferences.set(PreferenceKeys::mapGroupLimit, static_cast<qint64>(limit));
        model_.reloadMapPreferences();
        model_.bumpMapRevision();
    });
    form->finish();

    // Tiles and colour box get their first state here, as none was set while they were built.
    refresh();
    connect(&model_, &CrawlModel::changed, this, &MapSettings::changed);
    // Tiles and wells look up their colours while painting, so repainting this area is all a new
    // appearance needs.
    connect(&Theme::instance(), &Theme::appearanceChanged, this, [this] { update(); });
}

void MapSettings::changed(ModelField field)
{
    if (field == ModelField::mapStyle || field == ModelField::mapColor) refresh();
}

void MapSettings::refresh()
{
    // Both tiles are set from one value, which keeps at most one checked; no button group does it
    // for them.
    rings_->setChecked(model_.mapStyle() == MapStyle::rings);
    constellation_->setChecked(model_.mapStyle() == MapStyle::constellation);
    color_->setCurrentIndex(color_->findData(static_cast<int>(model_.mapColor())));
}

} // namespace talvix
