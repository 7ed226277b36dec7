/*
 * Builds the logo well and three text fields from the stored branding and sends each change down
 * one path. A handler copies the current branding, replaces one member and passes the copy to
 * edit(), which keeps and stores it if it differs.
 */
#include "TalvixApp/Screens/Common/BrandingEditor.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "TalvixApp/Model/BrandingPreference.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/LogoWell.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/TextField.h"
#include "TalvixApp/Studio/Palette.h"

namespace talvix {

namespace {

// The size is passed along because image data may contain zero bytes, at which a plain C string
// would end.
QByteArray bytesOf(const std::string& text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

BrandingEditor::BrandingEditor(Preferences& preferences, bool compact, QWidget* parent)
    : QWidget(parent), preferences_(preferences), branding_(BrandingPreference::current(preferences))
{
    auto* column = Boxes::column(this, 10);
    well_ = new LogoWell(QStringLiteral("Drop your logo"), compact ? QSize(130, 70) : QSize(150, 90), this);
    // Filled before the signal is connected, so showing the stored logo does not come back as an
    // edit.
    if (branding_.logoPNG) well_->setPNG(bytesOf(*branding_.logoPNG));
    column->addWidget(well_);
    connect(well_, &LogoWell::changed, this, [this](const std::optional<QByteArray>& png) {
        auto next = branding_;
        // A cleared well arrives without a value and removes the logo from the branding.
        next.logoPNG = png ? std::optional(png->toStdString()) : std::nullopt;
        edit(next);
    });

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    // The member pointer tells the shared handler which string of the branding a field writes to.
    const auto field = [&](int row, const QString& label, const QString& placeholder, const std::string& value,
                           std::string ReportBranding::*member) {
        auto* name = new StyledText(12.5, Studio::ink2, this);
        name->setText(label);
        grid->addWidget(name, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
        auto* edit = new TextField(placeholder, 12.5, false, this);
        edit->setText(QString::fromStdString(value));
        grid->addWidget(edit, row, 1);
        connect(edit, &TextField::edited, this, [this, member](const QString& text) {
            auto next = branding_;
            next.*member = text.toStdString();
            // `this->` is needed because the local text field is also called `edit` and hides the
            // method.
            this->edit(next);
        });
        return edit;
    };
    name_ = field(0, QStringLiteral("Name"), QStringLiteral("Your agency or your name"), branding_.name,
                  &ReportBranding::name);
    website_ =
        field(1, QStringLiteral("Website"), QStringLiteral("example.com"), branding_.website, &ReportBranding::website);
    email_ =
        field(2, QStringLiteral("Email"), QStringLiteral("hello@example.com"), branding_.email, &ReportBranding::email);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
}

void BrandingEditor::edit(const ReportBranding& branding)
{
    // This comparison works only because callers change a copy; changing branding_ in place would
    // make both sides equal and nothing would be stored.
    if (branding == branding_) return;
    branding_ = branding;
    BrandingPreference::store(preferences_, branding_);
}

} // namespace talvix
