#pragma once

#include <QWidget>

#include "TalvixCore/Insights/SiteReports/ReportBranding.h"

namespace talvix {

class LogoWell;
class Preferences;
class TextField;

// The agency branding of white-label reports: the logo well and the name, website and e-mail
// fields. It edits a copy of the stored branding taken when it is made and stores the whole
// branding again on every change (keystrokes included); there is no save button. The compact
// form has a smaller well.
class BrandingEditor : public QWidget {
    Q_OBJECT
public:
    BrandingEditor(Preferences& preferences, bool compact, QWidget* parent = nullptr);

    const ReportBranding& branding() const { return branding_; }
    Preferences& preferences() const { return preferences_; }

    LogoWell* logoWell() const { return well_; }
    TextField* nameField() const { return name_; }
    TextField* websiteField() const { return website_; }
    TextField* emailField() const { return email_; }

private:
    void edit(const ReportBranding& branding);

    Preferences& preferences_;
    ReportBranding branding_;
    LogoWell* well_ = nullptr;     // child widget
    TextField* name_ = nullptr;    // child widget
    TextField* website_ = nullptr; // child widget
    TextField* email_ = nullptr;   // child widget
};

} // namespace talvix
