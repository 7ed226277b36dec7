#pragma once

#include <QString>
#include <QWidget>

#include "TalvixApp/Model/ModelField.h"

class QLabel;

namespace talvix {

class BrandingEditor;
class CrawlModel;
class Segmented;
class SettingsForm;
class StudioButton;
class StyledText;
class SwitchToggle;
class Updates;

// The General tab: the look, the default level of detail, the report branding, what Kelmar does
// on launch and during crawls, the updates section and the version. Each switch stores its
// preference when it is changed; showing the tab stores nothing.
class GeneralSettings : public QWidget {
    Q_OBJECT
public:
    GeneralSettings(CrawlModel& model, Updates& updates, QWidget* parent = nullptr);

    Segmented* appearancePicker() const { return appearance_; }
    Segmented* detailPicker() const { return detail_; }
    SwitchToggle* openLastToggle() const { return openLast_; }
    SwitchToggle* notifyToggle() const { return notify_; }
    SwitchToggle* keepAwakeToggle() const { return keepAwake_; }
    BrandingEditor* branding() const { return branding_; }
    QWidget* updatesSection() const { return updates_; }
    QString versionTitle() const;
    QString versionDetail() const;
    StudioButton* copyButton() const { return copy_; }
    SettingsForm* form() const { return form_; }

    // "Kelmar " and the full version line, as Copy puts it on the clipboard.
    static QString copiedText();

private:
    void changed(ModelField field);
    void readPreferences();

    CrawlModel& model_;
    SettingsForm* form_ = nullptr;       // child widget
    Segmented* appearance_ = nullptr;    // in the form
    Segmented* detail_ = nullptr;        // in the form
    BrandingEditor* branding_ = nullptr; // in the form
    SwitchToggle* openLast_ = nullptr;   // in the form
    SwitchToggle* notify_ = nullptr;     // in the form
    SwitchToggle* keepAwake_ = nullptr;  // in the form
    QWidget* updates_ = nullptr;         // in the form
    StyledText* versionTitle_ = nullptr; // in the form
    QLabel* versionDetail_ = nullptr;    // in the form
    StudioButton* copy_ = nullptr;       // in the form
};

} // namespace talvix
