/*
 * Turns a CrawlSettings value into rows of switches and a footer line, and reports a click as a
 * changed copy of the settings. Data goes one way: setSettings stores the value, checks the rows
 * and rebuilds the footer, while a click leaves settings_ alone and passes the flipped copy to
 * apply_. A switch therefore moves only when the owner sends the new settings back. The rows and
 * the table from options() are matched by index, and the static footer function supplies both the
 * widgets and footerTexts.
 */
#include "TalvixApp/Screens/NewCrawl/CrawlOptionsPanel.h"

#include <algorithm>

#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/Hairline.h"
#include "TalvixApp/Screens/Common/TextLink.h"
#include "TalvixApp/Screens/NewCrawl/OptionRow.h"
#include "TalvixApp/Studio/FlowRow.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/IconView.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {
namespace {

// These strings are the column headings and also the keys that assign an option to its column, so
// the table must use these same constants.
const QString follow = QStringLiteral("What to follow");
const QString check = QStringLiteral("What to check");

} // namespace

const std::vector<CrawlOptionsPanel::Option>& CrawlOptionsPanel::options()
{
    // The order matters: the constructor adds rows column by column, while setSettings reads this
    // table by row index. All "follow" entries must come before the "check" entries, or a row
    // would show another option's value.
    static const std::vector<Option> all{
        {follow, QStringLiteral("Respect robots.txt"), QStringLiteral("Disallowed pages are listed, not fetched"),
         &CrawlSettings::respectRobots},
        {follow, QStringLiteral("Use XML sitemaps"), QStringLiteral("Queue the URLs they list"),
         &CrawlSettings::useSitemaps},
        {follow, QStringLiteral("Include subdomains"), QStringLiteral("shop.example.com counts as the site"),
         &CrawlSettings::includeSubdomains},
        {follow, QStringLiteral("Follow nofollow links"), QStringLiteral("Off: they’re recorded, not followed"),
         &CrawlSettings::followNofollow},
        {follow, QStringLiteral("Skip URLs with parameters"), QStringLiteral("Pages like ?sort=asc aren’t crawled"),
         &CrawlSettings::skipParameterURLs},
        {check, QStringLiteral("Render JavaScript"), QStringLiteral("For sites built in the browser; much slower"),
         &CrawlSettings::renderJavaScript},
        {check, QStringLiteral("Page weight"), QStringLiteral("Fetch the site’s CSS and JavaScript once"),
         &CrawlSettings::checkResources},
        {check, QStringLiteral("External links"), QStringLiteral("One polite check per link, after the crawl"),
         &CrawlSettings::checkExternalLinks},
    };
    return all;
}

int CrawlOptionsPanel::rateFigure(const CrawlSettings& settings)
{
    // The typed address is not consulted: a local site shows the same figure as a public one.
    const double rate = settings.rateLimit(std::nullopt).value_or(CrawlSettings::publicRateLimit);
    return static_cast<int>(wholePart(rate));
}

std::vector<CrawlOptionsPanel::FooterItem> CrawlOptionsPanel::footer(const CrawlSettings& settings)
{
    std::vector<FooterItem> items;
    const int rate = rateFigure(settings);
    // The comparison uses the whole figure on display, so a rate of 8.9 reads "up to 8/s" in plain
    // ink, and 9 is the first figure to turn the icon and number to the warning colour.
    const bool fast = rate >= 9;
    const DynamicColor figure = fast ? Studio::warning : Studio::ink;
    FooterItem speed{fast ? Icon::Name::alert : Icon::Name::speed,
                     fast ? Studio::warning : Studio::ink3,
                     {TextRun{QStringLiteral("Speed ")},
                      TextRun{QStringLiteral("auto, up to ") + QString::number(rate) + QStringLiteral("/s"), figure}},
                     {}};
    if (fast)
        speed.help = QStringLiteral("Above %1 requests a second, small servers may slow down and firewalls may block "
                                    "Kelmar. Change it in Settings › Crawling.")
                         .arg(static_cast<int>(CrawlSettings::fastRateThreshold));
    items.push_back(speed);
    items.push_back(
        {Icon::Name::link,
         Studio::ink3,
         {TextRun{QString::number(settings.concurrency), Studio::ink}, TextRun{QStringLiteral(" connections")}},
         {}});
    // Only active patterns count, and at zero the item is left out rather than shown as "0
    // excluded patterns".
    const auto patterns = static_cast<int>(settings.activeExcludePatterns().size());
    if (patterns >= 1)
        items.push_back(
            {Icon::Name::filter,
             Studio::ink3,
             {TextRun{QString::number(patterns), Studio::ink},
              TextRun{patterns == 1 ? QStringLiteral(" excluded pattern") : QStringLiteral(" excluded patterns")}},
             {}});
    // Invalid rules are not counted: three rules of which one is invalid read "2 custom rules".
    const auto rules = static_cast<int>(std::count_if(settings.customRules.begin(), settings.customRules.end(),
                                                      [](const CustomRule& rule) { return rule.isValid(); }));
    if (rules >= 1)
        items.push_back({Icon::Name::inspect,
                         Studio::ink3,
                         {TextRun{QString::number(rules), Studio::ink},
                          TextRun{rules == 1 ? QStringLiteral(" custom rule") : QStringLiteral(" custom rules")}},
                         {}});
    return items;
}

CrawlOptionsPanel::CrawlOptionsPanel(std::function<void(const CrawlSettings&)> apply, QWidget* parent)
    : Card(parent, 0, 16), apply_(std::move(apply))
{
    QVBoxLayout* column = content();
    column->setSpacing(0);

    QHBoxLayout* columns = nullptr;
    // rowWidget hands back the new row's layout through the pointer, which the loop below fills
    // with the two columns.
    column->addWidget(Boxes::rowWidget(this, 0, &columns));
    for (const QString& title : {follow, check}) {
        auto* holder = new QWidget(this);
        auto* stack = Boxes::column(holder, 2, {12, 12, 12, 12});
        auto* header = new StyledText(10.5, Studio::ink3, holder);
        header->setWeight(QFont::DemiBold);
        header->setTracking(0.6);
        header->setText(title.toUpper());
        header->setContentsMargins(8, 0, 8, 6);
        stack->addWidget(header);
        for (const Option& option : options()) {
            if (option.column != title) continue;
            auto* row = new OptionRow(option.title, option.note, holder);
            // A pointer to a bool member of CrawlSettings, captured by value, lets one handler
            // serve every row.
            const auto field = option.field;
            connect(row, &QAbstractButton::clicked, this, [this, field] {
                // The flip goes into a copy. If respectRobots is true, changed carries false, the
                // row is put back to checked, and apply_ receives the false. Should the owner not
                // send it back, the row keeps showing the value in force.
                CrawlSettings changed = settings_;
                changed.*field = !(settings_.*field);
                // The row shows the model's settings, which arrive back through setSettings.
                setSettings(settings_);
                apply_(changed);
            });
            stack->addWidget(row);
            // Rows are appended in display order, and this position is the index setSettings uses
            // for options().
            rows_.push_back(row);
        }
        // The columns hold five and three rows; the stretch takes up the spare height, so the
        // shorter one stays at the top.
        stack->addStretch(1);
        columns->addWidget(holder, 1);
        if (title == follow) {
            auto* divider = new QWidget(this);
            auto* inset = Boxes::column(divider, 0, {0, 14, 0, 14});
            inset->addWidget(new Hairline(Qt::Vertical, 1, divider));
            columns->addWidget(divider);
        }
    }
    column->addWidget(new Hairline(Qt::Horizontal, 1, this));

    footer_ = new QWidget(this);
    footer_->setMinimumHeight(42);
    auto* footerRow = Boxes::row(footer_, 16, {16, 8, 16, 8});
    items_ = new QWidget(footer_);
    // The items are labels with figures in them: one that does not fit beside the others goes onto
    // a line of its own instead of being cut.
    new FlowRow(items_, 16, 6);
    items_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    footerRow->addWidget(items_, 1, Qt::AlignVCenter);
    auto* more = new TextLink(QStringLiteral("More settings"), Icon::Name::forward, 12, footer_);
    connect(more, &QAbstractButton::clicked, this, &CrawlOptionsPanel::moreSettingsRequested);
    footerRow->addWidget(more, 0, Qt::AlignVCenter);
    column->addWidget(footer_);

    // Shows the footer for default settings until the first setSettings call.
    showFooter();
}

void CrawlOptionsPanel::setSettings(const CrawlSettings& settings)
{
    settings_ = settings;
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        // setChecked emits toggled when the value changes; blocking it keeps an update from the
        // model from looking like a user's action.
        const QSignalBlocker quiet(rows_[index]);
        rows_[index]->setChecked(settings.*(options()[index].field));
    }
    showFooter();
}

void CrawlOptionsPanel::showFooter()
{
    // Direct children only: deleting a holder deletes the icon and text inside it, so a recursive
    // list would contain pointers already freed. The layout is not a QWidget, so it survives and
    // takes the new items below.
    for (QWidget* item : items_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        delete item;
    for (const FooterItem& item : footer(settings_)) {
        auto* holder = new QWidget(items_);
        auto* row = Boxes::row(holder, 6);
        auto* icon = new IconView(item.icon, 14, holder);
        icon->setColor(item.tint);
        row->addWidget(icon, 0, Qt::AlignVCenter);
        auto* text = new StyledText(12, Studio::ink2, holder);
        text->setRuns(item.runs);
        row->addWidget(text, 0, Qt::AlignVCenter);
        // Only the speed item at a fast rate has help; for the others the string is empty and no
        // tooltip appears.
        holder->setToolTip(item.help);
        items_->layout()->addWidget(holder);
    }
}

// Built from settings_ again instead of read from the labels; it matches the screen because
// showFooter uses the same footer function and runs after each change of settings_. A rate of 10
// gives "Speed auto, up to 10/s" as the first entry.
QStringList CrawlOptionsPanel::footerTexts() const
{
    QStringList texts;
    for (const FooterItem& item : footer(settings_)) {
        QString text;
        for (const TextRun& run : item.runs)
            text += run.text;
        texts << text;
    }
    return texts;
}

} // namespace talvix
