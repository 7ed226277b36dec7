/*
 * Builds the section and keeps it in step with the Updates service, which holds the actual values.
 * A switch writes to the service and then calls refresh(), which reads everything back, so it ends
 * up showing what the service accepted rather than what was clicked. refresh() also runs on the
 * service's change signal and on a timer. When updates are not available, the constructor stops
 * early and makes no child widgets.
 */
#include "TalvixApp/Screens/Updates/UpdateSettings.h"

#include "TalvixApp/Model/RelativeTime.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/SwitchToggle.h"
#include "TalvixApp/Screens/Updates/Updates.h"
#include "TalvixApp/Studio/DisabledLook.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/StudioButton.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace talvix {

namespace {

// A switch beside its title and, below the title, a caption.
QWidget* toggleRow(const QString& title, const QString& caption, SwitchToggle*& toggle, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = new StyledText(13, Studio::ink, row);
    name->setText(title);
    auto* note = new StyledText(11, Studio::ink2, row);
    note->setText(caption);
    note->setWrapping(true);
    texts->addWidget(name);
    texts->addWidget(note);
    // The stretch gives the texts the spare width and keeps the switch at the far end of the row.
    line->addLayout(texts, 1);
    // Handed out through the reference parameter, so the caller's member is set before its signals
    // are connected.
    toggle = new SwitchToggle(row);
    toggle->setCheckable(true);
    line->addWidget(toggle, 0, Qt::AlignVCenter);
    return row;
}

} // namespace

UpdateSettings::UpdateSettings(Updates& updates, QWidget* parent) : QWidget(parent), updates_(updates)
{
    // From here on the accessors for the switches and the button return null, and nothing is
    // connected.
    if (!updates_.isAvailable()) {
        setFixedSize(0, 0);
        return;
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* header = new StyledText(13, Studio::ink, this);
    header->setWeight(QFont::DemiBold);
    header->setText(QStringLiteral("Updates"));
    column->addWidget(header);
    column->addWidget(
        toggleRow(QStringLiteral("Check for updates automatically"), QStringLiteral("Once a day."), checks_, this));
    column->addWidget(toggleRow(QStringLiteral("Download and install updates automatically"),
                                QStringLiteral("A downloaded update installs the next time you quit Kelmar."),
                                installs_, this));
    auto* last = new QHBoxLayout;
    last->setSpacing(10);
    lastCheck_ = new StyledText(11, Studio::ink2, this);
    last->addWidget(lastCheck_, 0, Qt::AlignVCenter);
    last->addStretch();
    checkNow_ = new StudioButton(QStringLiteral("Check Now"), StudioButton::Kind::normal, false, this);
    last->addWidget(checkNow_, 0, Qt::AlignVCenter);
    column->addLayout(last);

    connect(checks_, &QAbstractButton::toggled, this, [this](bool on) {
        // A switch that already agrees with the service causes no write.
        if (on != updates_.checksAutomatically()) updates_.setChecksAutomatically(on);
        refresh(); // without an engine the write is ignored and the switch goes back
    });
    connect(installs_, &QAbstractButton::toggled, this, [this](bool on) {
        if (on != updates_.installsAutomatically()) updates_.setInstallsAutomatically(on);
        refresh();
    });
    connect(checkNow_, &QAbstractButton::clicked, &updates_, &Updates::checkForUpdates);
    // Every change of the service redraws the section, so the second switch follows the first at once.
    connect(&updates_, &Updates::changed, this, &UpdateSettings::refresh);
    clock_ = new QTimer(this);
    // One minute, so the relative time shown can lag by up to that long.
    clock_->setInterval(60'000);
    connect(clock_, &QTimer::timeout, this, &UpdateSettings::refresh);
    clock_->start();
    // The first fill: the switches and the last-check line have not taken the service's values
    // before this.
    refresh();
}

QString UpdateSettings::lastCheckText() const
{
    const auto last = updates_.lastCheck();
    if (!last) return QStringLiteral("Not checked yet");
    return QStringLiteral("Last checked ") + relativeTimeText(*last, Date::now());
}

void UpdateSettings::refresh()
{
    // Null when the section was left empty.
    if (!checks_) return;
    // setChecked() emits toggled on a change, which would run the handlers above and call
    // refresh() again. The blockers last until the end of this function.
    const QSignalBlocker quietChecks(checks_);
    const QSignalBlocker quietInstalls(installs_);
    checks_->setChecked(updates_.checksAutomatically());
    installs_->setChecked(updates_.installsAutomatically());
    // Automatic installs depend on automatic checks, so this switch takes its enabled look from
    // the first one while its position still shows its own value.
    setEnabledLook(*installs_, updates_.checksAutomatically());
    lastCheck_->setText(lastCheckText());
    setEnabledLook(*checkNow_, updates_.canCheck());
    checks_->update();
    installs_->update();
}

} // namespace talvix
