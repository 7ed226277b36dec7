/*
 * Builds the form for appearance, default detail, report branding, launch and crawl behaviour,
 * updates and version details. Most controls start from the stored preferences and write back when
 * the user changes them, while the detail level goes through the model instead. Two signals bring
 * outside changes in: the model's for the detail level, and the preferences' for the appearance
 * and the three switches. Signals of the switches are blocked during that second path, so that
 * following a change does not count as making one.
 */
#include "TalvixApp/Screens/Settings/GeneralSettings.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "TalvixApp/Model/AppVersion.h"
#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Model/PreferenceKeys.h"
#include "TalvixApp/Model/Preferences.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/BrandingEditor.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/SwitchToggle.h"
#include "TalvixApp/Screens/Settings/SettingsForm.h"
#include "TalvixApp/Screens/Updates/UpdateSettings.h"
#include "TalvixApp/Screens/Updates/Updates.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Segmented.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/TalvixMark.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

namespace {

// A switch that stores its preference only when the user turns it.
SwitchToggle* preferenceSwitch(Preferences& preferences, const QString& key, QWidget* parent)
{
    // The state is set before the connection is made; the other way round, opening the tab with
    // the preference on would emit toggled and store it again.
    auto* toggle = new SwitchToggle(parent);
    toggle->setChecked(preferences.isOn(key));
    // The parent is the context object, so the connection ends with it. The preferences are held
    // by reference and have to live at least as long; the key is copied.
    QObject::connect(toggle, &QAbstractButton::toggled, parent,
                     [&preferences, key](bool on) { preferences.set(key, on); });
    return toggle;
}

} // namespace

GeneralSettings::GeneralSettings(CrawlModel& model, Updates& updates, QWidget* parent) : QWidget(parent), model_(model)
{
    auto* column = Boxes::column(this, 0);
    form_ = new SettingsForm(this);
    column->addWidget(form_);
    Preferences& preferences = model_.defaults();

    auto* look = form_->section(QStringLiteral("Appearance"));
    // With nothing stored the picker shows "system", the same fallback readPreferences() uses; the
    // two have to agree.
    appearance_ = new Segmented({{QStringLiteral("system"), QStringLiteral("System"), std::nullopt},
                                 {QStringLiteral("light"), QStringLiteral("Light"), std::nullopt},
                                 {QStringLiteral("dark"), QStringLiteral("Dark"), std::nullopt}},
                                preferences.text(PreferenceKeys::appearance).value_or(QStringLiteral("system")), true);
    connect(appearance_, &Segmented::selectionChanged, this,
            [&preferences](const QVariant& value) { preferences.set(PreferenceKeys::appearance, value.toString()); });
    look->addRow(SettingsSection::labelled(QStringLiteral("Appearance"), {}, appearance_, look));
    // The segment values double as the text form of Detail: they must match what toString() gives
    // and fromString() reads, or the selection would find no segment.
    detail_ = new Segmented({{QStringLiteral("basic"), QStringLiteral("Essentials"), std::nullopt},
                             {QStringLiteral("advanced"), QStringLiteral("Advanced"), std::nullopt}},
                            QString::fromStdString(toString(model_.detail())), true);
    connect(detail_, &Segmented::selectionChanged, this, [this](const QVariant& value) {
        // Text that names no level falls back to the basic one.
        model_.setDetail(fromString<Detail>(value.toString().toStdString()).value_or(Detail::basic));
    });
    look->addRow(SettingsSection::labelled(QStringLiteral("Default detail level"),
                                           QStringLiteral("Every screen can switch between them."), detail_, look));

    auto* brand = form_->section(QStringLiteral("Report branding"),
                                 QStringLiteral("Shown at the top of every PDF report. \u201CMade with Kelmar\u201D "
                                                "stays in the footer."));
    branding_ = new BrandingEditor(preferences, false);
    brand->addRow(branding_);

    auto* behaviour = form_->section(QStringLiteral("Behaviour"));
    openLast_ = preferenceSwitch(preferences, PreferenceKeys::openLastCrawl, this);
    behaviour->addRow(
        SettingsSection::labelled(QStringLiteral("Open the last crawl on launch"), {}, openLast_, behaviour));
    // Turning this on runs two slots in the order they were connected: the preference is stored
    // inside preferenceSwitch() first, then permission is requested below.
    notify_ = preferenceSwitch(preferences, PreferenceKeys::notifyOnFinish, this);
    // Only turning it on asks; showing the tab with it on asks nothing.
    connect(notify_, &QAbstractButton::toggled, this, [this](bool on) {
        if (on) model_.requestNotificationPermission();
    });
    behaviour->addRow(SettingsSection::labelled(QStringLiteral("Notify when a crawl finishes"),
                                                QStringLiteral("Shows the page and issue count."), notify_, behaviour));
    keepAwake_ = preferenceSwitch(preferences, PreferenceKeys::keepAwake, this);
    behaviour->addRow(SettingsSection::labelled(QStringLiteral("Keep the computer awake while crawling"),
                                                QStringLiteral("The display may sleep; the crawl continues."),
                                                keepAwake_, behaviour));

    updates_ = form_->addSection(new UpdateSettings(updates));
    // The section is always built and merely hidden when updates are unavailable, so
    // updatesSection() has a widget to return. Availability is read once, here.
    updates_->setVisible(updates.isAvailable());

    auto* about = form_->section(QStringLiteral("About"));
    QHBoxLayout* line = nullptr;
    auto* version = Boxes::rowWidget(about, 12, &line);
    line->addWidget(new TalvixMark(34, version), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    versionTitle_ = new StyledText(13, Studio::ink, version);
    versionTitle_->setWeight(QFont::DemiBold);
    // Without a short version the title reads "Kelmar development build".
    versionTitle_->setText(QStringLiteral("Kelmar ") +
                           AppVersion::shortVersion().value_or(QStringLiteral("development build")));
    // Selectable, so part of it can be copied.
    versionDetail_ = new QLabel(AppVersion::detail(), version);
    versionDetail_->setTextFormat(Qt::PlainText);
    versionDetail_->setFont(Studio::monoFont(11, QFont::Normal, versionDetail_));
    versionDetail_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A plain QLabel paints with its palette, so a colour resolved for light or dark goes stale
    // when the appearance changes. The lambda starts from the label's present palette and replaces
    // just the text colour.
    const auto tint = [label = versionDetail_] {
        QPalette secondary = label->palette();
        secondary.setColor(QPalette::WindowText, Studio::ink2.resolve(Theme::appearanceOf(label)));
        label->setPalette(secondary);
    };
    // Runs once now for the first colour, then again at each appearance change. The label is the
    // context object, so the lambda cannot run after the label it points to is gone.
    tint();
    connect(&Theme::instance(), &Theme::appearanceChanged, versionDetail_, tint);
    texts->addWidget(versionTitle_);
    texts->addWidget(versionDetail_);
    line->addLayout(texts, 1);
    copy_ = new StudioButton(QStringLiteral("Copy"), StudioButton::Kind::normal, true, version);
    copy_->setToolTip(QStringLiteral("Copy the version, build and commit"));
    // The clipboard gets the full version line from copiedText(), not the text of the label beside
    // the button, so a partial selection there makes no difference.
    connect(copy_, &QAbstractButton::clicked, this, [] { QApplication::clipboard()->setText(copiedText()); });
    line->addWidget(copy_, 0, Qt::AlignVCenter);
    about->addRow(version);
    auto* note = new StyledText(11, Studio::ink2, about);
    note->setWrapping(true);
    note->setText(QStringLiteral("The build number goes up with every change. If two copies show the same version, the "
                                 "higher build is newer."));
    about->addRow(note);
    form_->finish();

    connect(&model_, &CrawlModel::changed, this, &GeneralSettings::changed);
    connect(&preferences, &Preferences::changed, this, &GeneralSettings::readPreferences);
}

void GeneralSettings::changed(ModelField field)
{
    // The detail level is the one control here that follows the model; the others that follow
    // outside changes do so through readPreferences().
    if (field == ModelField::detail) detail_->setSelection(QString::fromStdString(toString(model_.detail())));
}

// Another window may change the same preferences; the controls follow without storing again.
void GeneralSettings::readPreferences()
{
    Preferences& preferences = model_.defaults();
    // A preference that was cleared elsewhere brings the picker back to "system".
    appearance_->setSelection(preferences.text(PreferenceKeys::appearance).value_or(QStringLiteral("system")));
    for (auto [toggle, key] :
         {std::pair{openLast_, PreferenceKeys::openLastCrawl}, std::pair{notify_, PreferenceKeys::notifyOnFinish},
          std::pair{keepAwake_, PreferenceKeys::keepAwake}}) {
        // Without the blocker, setChecked() would emit toggled: the value would be stored again,
        // and the notification switch would also ask for permission though the user turned nothing
        // here. It lasts for one pass of the loop, so each toggle can signal again afterwards.
        const QSignalBlocker quiet(toggle);
        toggle->setChecked(preferences.isOn(key));
        // Nothing that listens to toggled runs while signals are blocked, so the repaint is asked
        // for directly.
        toggle->update();
    }
}

QString GeneralSettings::versionTitle() const
{
    // Reads the text back from the label, so the result is what the tab displays, fallback
    // included.
    return versionTitle_->text();
}

QString GeneralSettings::versionDetail() const
{
    return versionDetail_->text();
}

QString GeneralSettings::copiedText()
{
    return QStringLiteral("Kelmar ") + AppVersion::full();
}

} // namespace talvix
