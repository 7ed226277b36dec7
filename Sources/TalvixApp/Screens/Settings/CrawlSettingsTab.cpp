/*
 * Builds the form of crawl settings and keeps it in step with the model in both directions. Each
 * control's signal goes through write(), which edits a copy of the current settings and hands it
 * back to the model. When the model reports that its settings changed, refresh() loads the values
 * into the controls again, so edits made elsewhere show up here too. The controls must exist
 * before refresh() runs, and loading a value must not be mistaken for a user's edit. Restoring
 * defaults takes the same route through the model, after a confirmation.
 */
#include "TalvixApp/Screens/Settings/CrawlSettingsTab.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Stepper.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/SwitchToggle.h"
#include "TalvixApp/Screens/Common/TextBox.h"
#include "TalvixApp/Screens/Common/TextField.h"
#include "TalvixApp/Screens/Settings/SettingsForm.h"
#include "TalvixApp/Screens/Settings/SpeedLimitHero.h"
#include "TalvixApp/Studio/ConfirmationDialog.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixCore/Screens/Settings/CrawlSettingsBindings.h"

namespace talvix {

namespace Bindings = CrawlSettingsBindings;

namespace {

constexpr int exclusionLineHeight = 17;

// A stepper with its number in front of it.
QWidget* stepperControl(Stepper* stepper, StyledText*& value, QWidget* parent)
{
    // `value` is a reference to the caller's pointer, so the call also fills in the member that
    // refresh() later writes the number to. The stepper is created without a parent and gets the
    // holder as its owner here.
    QHBoxLayout* row = nullptr;
    auto* holder = Boxes::rowWidget(parent, 8, &row);
    value = new StyledText(13, Studio::ink, holder);
    value->setMono(true);
    row->addWidget(value, 0, Qt::AlignVCenter);
    stepper->setParent(holder);
    row->addWidget(stepper, 0, Qt::AlignVCenter);
    return holder;
}

int exclusionHeight(const QString& text)
{
    // The box grows with its text between 3 and 8 lines. Empty text counts as one line, is raised
    // to 3 and gives 3 * 17 + 16 = 67; five line breaks make 6 lines and 118; from 8 lines on it
    // stays at 152. Wrapped lines aren't counted, only line breaks.
    const int lines = std::clamp(static_cast<int>(text.count(u'\n')) + 1, 3, 8);
    return lines * exclusionLineHeight + 16;
}

} // namespace

CrawlSettingsTab::CrawlSettingsTab(CrawlModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    // build() creates the controls that refresh() dereferences, so it has to come first. Listening
    // to the model starts last, once there is a complete form to update.
    build();
    refresh();
    connect(&model_, &CrawlModel::changed, this, &CrawlSettingsTab::changed);
}

void CrawlSettingsTab::write(const std::function<void(CrawlSettings&)>& change)
{
    // The change is applied to a fresh copy of the model's settings, so a control alters its own
    // field and leaves the others as they currently stand, including those edited on another
    // screen. `change` runs before this returns, never later.
    CrawlSettings settings = model_.settings();
    change(settings);
    model_.setSettings(std::move(settings));
}

SwitchToggle* CrawlSettingsTab::toggle(bool CrawlSettings::*field) const
{
    // Pointers to members can be compared but not ordered, hence the list and linear search. A
    // field that has no switch on this tab gives null.
    for (const auto& [member, control] : toggles_) {
        if (member == field) return control;
    }
    return nullptr;
}

void CrawlSettingsTab::build()
{
    auto* column = Boxes::column(this, 0);
    form_ = new SettingsForm(this);
    column->addWidget(form_);

    auto* hero = form_->section();
    speed_ = new SpeedLimitHero(Bindings::speedLimit(model_.settings()), CrawlSettings::publicRateLimit);
    hero->addRow(speed_);
    connect(speed_, &SpeedLimitHero::limitChanged, this,
            [this](double limit) { write([limit](CrawlSettings& s) { Bindings::setSpeedLimit(s, limit); }); });

    auto* limits = form_->section(QStringLiteral("Limits"));
    connections_ = new Stepper(1, Bindings::maxConnections, 1);
    limits->addRow(SettingsSection::labelled(QStringLiteral("Connections"),
                                             QStringLiteral("Parallel requests to the site."),
                                             stepperControl(connections_, connectionsValue_, limits), limits));
    connect(connections_, &Stepper::valueChanged, this,
            [this](int value) { write([value](CrawlSettings& s) { s.concurrency = value; }); });

    timeout_ = new QComboBox;
    for (double seconds : Bindings::timeoutChoices)
        timeout_->addItem(QString::fromStdString(Bindings::timeoutTitle(seconds)), seconds);
    limits->addRow(SettingsSection::labelled(QStringLiteral("Timeout"), {}, timeout_, limits));
    // `activated` is sent only when the user picks an item, unlike `currentIndexChanged`, so the
    // setCurrentIndex() in refresh() doesn't write back. The seconds come from the item's data,
    // not from its title.
    connect(timeout_, &QComboBox::activated, this, [this](int index) {
        const double seconds = timeout_->itemData(index).toDouble();
        write([seconds](CrawlSettings& s) { s.timeoutSeconds = seconds; });
    });

    retries_ = new Stepper(0, 5, 1);
    limits->addRow(SettingsSection::labelled(QStringLiteral("Retries"),
                                             QStringLiteral("After a timeout, network error or 5xx response."),
                                             stepperControl(retries_, retriesValue_, limits), limits));
    connect(retries_, &Stepper::valueChanged, this,
            [this](int value) { write([value](CrawlSettings& s) { s.retries = value; }); });

    depth_ = new QComboBox;
    // An invalid QVariant stands for no limit. This item must stay first, because refresh()
    // selects index 0 when no maximum depth is set.
    depth_->addItem(QStringLiteral("Unlimited"), QVariant());
    for (int clicks : Bindings::depthChoices)
        depth_->addItem(QString::fromStdString(Bindings::depthTitle(clicks)), clicks);
    limits->addRow(SettingsSection::labelled(QStringLiteral("Maximum depth"), {}, depth_, limits));
    connect(depth_, &QComboBox::activated, this, [this](int index) {
        // The "Unlimited" item has no valid data and clears the optional; every other item stores
        // its number of clicks.
        const QVariant value = depth_->itemData(index);
        write(
            [value](CrawlSettings& s) { s.maxDepth = value.isValid() ? std::optional(value.toInt()) : std::nullopt; });
    });

    auto* sizeLimit = new StyledText(12, Studio::ink2, limits);
    sizeLimit->setText(QStringLiteral("8 MB per page \u00B7 larger pages are truncated and flagged"));
    limits->addRow(SettingsSection::labelled(QStringLiteral("HTML size limit"), {}, sizeLimit, limits));

    // Adds one switch row bound to a bool of the settings. The pointer to member serves both ways:
    // the handler writes through it, and the entry in toggles_ lets refresh() read it and toggle()
    // find the control. A switch added without this helper would miss the refresh.
    const auto described = [this](SettingsSection* section, const QString& title, const QString& help,
                                  bool CrawlSettings::*field) {
        auto* control = new SwitchToggle;
        section->addRow(SettingsSection::labelled(title, help, control, section));
        // `toggled` is sent for changes made in code as well as for clicks, which is why refresh()
        // blocks signals before it sets a switch.
        connect(control, &QAbstractButton::toggled, this,
                [this, field](bool on) { write([field, on](CrawlSettings& s) { s.*field = on; }); });
        toggles_.emplace_back(field, control);
    };

    auto* scope = form_->section(QStringLiteral("Scope"));
    described(scope, QStringLiteral("Respect robots.txt"),
              QStringLiteral("Disallowed URLs are recorded but never fetched."), &CrawlSettings::respectRobots);
    described(scope, QStringLiteral("Use XML sitemaps"),
              QStringLiteral("URLs listed in sitemaps are queued alongside discovered links."),
              &CrawlSettings::useSitemaps);
    described(scope, QStringLiteral("Include subdomains"),
              QStringLiteral("Treats shop.example.com as part of www.example.com."), &CrawlSettings::includeSubdomains);
    described(scope, QStringLiteral("Follow links marked nofollow"), {}, &CrawlSettings::followNofollow);
    described(
        scope, QStringLiteral("Skip URLs with parameters"),
        QStringLiteral("Pages like /list?sort=asc or ?page=2 aren\u2019t crawled. Links to them are still recorded."),
        &CrawlSettings::skipParameterURLs);
    exclusions_ = new TextBox({Studio::redSurface.raise, 12.5, true, 6, false}, exclusionHeight({}));
    exclusions_->setPlaceholder(QStringLiteral("/user/*/trophies/*"), 9, 8);
    exclusions_->editor()->setAccessibleName(QStringLiteral("URL patterns not to crawl, one per line"));
    scope->addRow(SettingsSection::stacked(
        QStringLiteral("Don\u2019t crawl URLs matching"),
        QStringLiteral("One pattern per line. * matches anything. Patterns are matched against the path and query, or "
                       "the whole URL if they start with http. The start URL is always crawled."),
        exclusions_, scope));
    connect(exclusions_, &TextBox::edited, this, [this](const QString& text) {
        // The height follows the text on each edit, so a new line has room at once, within the
        // limits of exclusionHeight().
        exclusions_->setFixedHeight(exclusionHeight(text));
        write([text = text.toStdString()](CrawlSettings& s) { Bindings::setExcludeText(s, text); });
    });

    auto* checks = form_->section(QStringLiteral("Depth of checks"));
    described(checks, QStringLiteral("Render JavaScript"),
              QStringLiteral("Load each page in a built-in browser engine and analyse it after scripts run, for sites "
                             "built in the browser. Much slower; two pages render at a time."),
              &CrawlSettings::renderJavaScript);
    described(checks, QStringLiteral("Check the site\u2019s CSS and JavaScript"),
              QStringLiteral("Request each stylesheet and script on the site once, to measure page weight. Third-party "
                             "files aren\u2019t fetched."),
              &CrawlSettings::checkResources);
    described(checks, QStringLiteral("Check external links"),
              QStringLiteral("After the crawl, send one polite request to each linked page on other sites to find "
                             "broken links. Respects their robots.txt."),
              &CrawlSettings::checkExternalLinks);

    auto* identity = form_->section(QStringLiteral("Identity"));
    userAgent_ = new TextField({}, 12.5, true);
    identity->addRow(SettingsSection::stacked(QStringLiteral("User agent"), {}, userAgent_, identity));
    connect(userAgent_, &TextField::edited, this, [this](const QString& text) {
        write([agent = text.toStdString()](CrawlSettings& s) { s.userAgent = agent; });
    });

    auto* closing = form_->section();
    QHBoxLayout* row = nullptr;
    auto* line = Boxes::rowWidget(closing, 12, &row);
    auto* note = new StyledText(11, Studio::ink2, line);
    note->setWrapping(true);
    note->setText(QStringLiteral("Changes apply to new crawls. The speed limit, connections and JavaScript rendering "
                                 "can also be changed on the live screen while a crawl runs."));
    row->addWidget(note, 1, Qt::AlignVCenter);
    restore_ = new StudioButton(QStringLiteral("Restore defaults"), StudioButton::Kind::normal, false, line);
    row->addWidget(restore_, 0, Qt::AlignVCenter);
    closing->addRow(line);
    connect(restore_, &QAbstractButton::clicked, this, &CrawlSettingsTab::askToRestore);
    form_->finish();
}

void CrawlSettingsTab::changed(ModelField field)
{
    // The model reports changes of other fields through the same signal; reloading the form for
    // those would be wasted work.
    if (field == ModelField::settings) refresh();
}

void CrawlSettingsTab::refresh()
{
    const CrawlSettings& settings = model_.settings();
    speed_->setLimit(Bindings::speedLimit(settings));
    // The stepper and the number beside it are separate widgets, so both are set, and from the
    // same binding, to keep them in agreement.
    connections_->setValue(Bindings::connections(settings));
    connectionsValue_->setText(QString::number(Bindings::connections(settings)));
    retries_->setValue(settings.retries);
    retriesValue_->setText(QString::number(settings.retries));
    // A stored value the picker does not offer selects nothing.
    timeout_->setCurrentIndex(timeout_->findData(settings.timeoutSeconds));
    // No limit selects the first item, "Unlimited". A stored depth that isn't among the choices
    // makes findData() return -1, which leaves the picker blank instead of showing a wrong value.
    depth_->setCurrentIndex(settings.maxDepth ? depth_->findData(*settings.maxDepth) : 0);
    for (const auto& [field, control] : toggles_) {
        // Without the blocker, setChecked() would send `toggled`, and the handler would write the
        // value just read back into the model. As nothing connected to the switch hears of the
        // change, the repaint is requested explicitly.
        const QSignalBlocker quiet(control);
        control->setChecked(settings.*field);
        control->update();
    }
    const QString exclusions = QString::fromStdString(Bindings::excludeText(settings));
    exclusions_->setText(exclusions);
    // The height is set here too, so that text loaded from the model gets the same room as typed
    // text.
    exclusions_->setFixedHeight(exclusionHeight(exclusions));
    userAgent_->setText(QString::fromStdString(settings.userAgent));
}

void CrawlSettingsTab::askToRestore()
{
    // Asking again replaces a question that is still open, so at most one is tracked.
    if (question_) question_->deleteLater();
    question_ = new ConfirmationDialog(QStringLiteral("Restore the default crawl settings?"),
                                       QStringLiteral("Every setting on this tab returns to its default. Your custom "
                                                      "rules stay as they are."),
                                       QStringLiteral("Restore Defaults"), this);
    connect(question_, &QDialog::finished, this, [this](int result) {
        // The defaults are worked out from the settings at the moment of confirming, not of
        // asking, so what is carried over is current. Any other result leaves the model alone.
        if (result == QDialog::Accepted) model_.setSettings(Bindings::restoredDefaults(model_.settings()));
        // The dialog is still sending its own signal at this point, so its deletion waits for the
        // event loop. Clearing the pointer makes question() report that nothing is being asked.
        question_->deleteLater();
        question_ = nullptr;
    });
    // open() returns immediately instead of waiting for the answer, which arrives through the
    // `finished` handler; that has to be connected by now.
    question_->open();
}

} // namespace talvix
