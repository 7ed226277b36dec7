#pragma once

#include <QWidget>

#include "TalvixApp/Model/ModelField.h"
#include "TalvixCore/Foundation/Records/CrawlSettings.h"

class QComboBox;

namespace talvix {

class ConfirmationDialog;
class CrawlModel;
class SettingsForm;
class SpeedLimitHero;
class Stepper;
class StudioButton;
class StyledText;
class SwitchToggle;
class TextBox;
class TextField;

// The Crawling tab: the settings the next crawl starts with, edited in place in the model's
// settings (which the new-crawl screen edits too). Every control writes its field at once and
// follows changes made elsewhere; "Restore defaults" asks first and keeps the custom rules.
class CrawlSettingsTab : public QWidget {
    Q_OBJECT
public:
    explicit CrawlSettingsTab(CrawlModel& model, QWidget* parent = nullptr);

    SpeedLimitHero* speed() const { return speed_; }
    Stepper* connectionsStepper() const { return connections_; }
    StyledText* connectionsValue() const { return connectionsValue_; }
    QComboBox* timeoutPicker() const { return timeout_; }
    Stepper* retriesStepper() const { return retries_; }
    QComboBox* depthPicker() const { return depth_; }
    SwitchToggle* toggle(bool CrawlSettings::*field) const;
    TextBox* exclusions() const { return exclusions_; }
    TextField* userAgent() const { return userAgent_; }
    StudioButton* restoreButton() const { return restore_; }
    ConfirmationDialog* question() const { return question_; }
    SettingsForm* form() const { return form_; }

    // Asks whether to restore the defaults; confirming restores them.
    void askToRestore();

private:
    void build();
    void refresh();
    void write(const std::function<void(CrawlSettings&)>& change);
    void changed(ModelField field);

    CrawlModel& model_;
    SettingsForm* form_ = nullptr;                                         // child widget
    SpeedLimitHero* speed_ = nullptr;                                      // in the form
    Stepper* connections_ = nullptr;                                       // in the form
    StyledText* connectionsValue_ = nullptr;                               // in the form
    QComboBox* timeout_ = nullptr;                                         // in the form
    Stepper* retries_ = nullptr;                                           // in the form
    StyledText* retriesValue_ = nullptr;                                   // in the form
    QComboBox* depth_ = nullptr;                                           // in the form
    std::vector<std::pair<bool CrawlSettings::*, SwitchToggle*>> toggles_; // in the form
    TextBox* exclusions_ = nullptr;                                        // in the form
    TextField* userAgent_ = nullptr;                                       // in the form
    StudioButton* restore_ = nullptr;                                      // in the form
    ConfirmationDialog* question_ = nullptr;                               // child window while asking
};

} // namespace talvix
