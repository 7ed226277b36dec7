#pragma once

#include <functional>
#include <vector>

#include <QString>

#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/Icon.h"
#include "TalvixCore/Foundation/Records/CrawlSettings.h"

namespace talvix {

class OptionRow;

// The eight switches of the next crawl in two columns ("What to follow", "What to check"), and a
// footer summing up pace, connections, excluded patterns and custom rules, with the way to the
// settings window for everything else.
class CrawlOptionsPanel : public Card {
    Q_OBJECT
public:
    struct Option {
        QString column;
        QString title;
        QString note;
        bool CrawlSettings::*field;
    };
    struct FooterItem {
        Icon::Name icon;
        DynamicColor tint;
        std::vector<TextRun> runs;
        QString help;
    };

    // `apply` receives the settings with one option flipped.
    explicit CrawlOptionsPanel(std::function<void(const CrawlSettings&)> apply, QWidget* parent = nullptr);

    void setSettings(const CrawlSettings& settings);

    static const std::vector<Option>& options();
    // The pace shown: the rate held to the public ceiling, fraction dropped (10 when unset).
    static int rateFigure(const CrawlSettings& settings);
    static std::vector<FooterItem> footer(const CrawlSettings& settings);

    const std::vector<OptionRow*>& rows() const { return rows_; }
    // The footer's texts as shown, left to right.
    QStringList footerTexts() const;

signals:
    void moreSettingsRequested();

private:
    void showFooter();

    std::function<void(const CrawlSettings&)> apply_;
    CrawlSettings settings_;
    std::vector<OptionRow*> rows_; // child widgets
    QWidget* footer_ = nullptr;    // child widget
    QWidget* items_ = nullptr;     // child of footer_
};

} // namespace talvix
