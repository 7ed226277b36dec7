#pragma once

#include <optional>
#include <string>

#include <QString>
#include <QUuid>
#include <QWidget>

#include "TalvixApp/Model/ModelField.h"

class QVBoxLayout;

namespace talvix {

class ActiveNotice;
class AddressField;
class CardScroll;
class ConfirmationDialog;
class CrawlModel;
class CrawlOptionsPanel;
class FirstLaunchTips;
class ListField;
class RecentCrawlList;
class SiteMapCanvas;
class Segmented;
class SpiderTipCard;
class StyledText;

// The screen on which a crawl starts: a website address or a list of pages and sitemaps, the
// crawl options, and below them the latest crawl (or, on first launch, three introductory tips)
// and the mascot's tip. While a crawl runs or is paused, a new start asks first to stop it.
class NewCrawlView : public QWidget {
    Q_OBJECT
public:
    // A start waiting for the user to confirm stopping the crawl in progress.
    struct Pending {
        QUuid id = QUuid::createUuid();
        // What the stop button names: the typed address's host, the typed text, or "this list".
        QString target;
        // The list to start with; none for the website mode.
        std::optional<QString> list;
    };

    explicit NewCrawlView(CrawlModel& model, QWidget* parent = nullptr);
    ~NewCrawlView() override;

    // No crawl was ever saved and none is open.
    bool firstLaunch() const;
    // The typed address, trimmed of spaces and tabs, has at least four characters, and no stop
    // for a new start is under way.
    static bool canStart(const std::string& typed, bool stopping);
    bool canStart() const;

    // The one start request of the screen: the website's address (no list) or a list crawl.
    void begin(std::optional<QString> list);
    const std::optional<Pending>& pending() const { return pending_; }
    // Answers the stop-and-start question: stop the running crawl and start, or keep crawling.
    void answer(bool stopAndStart);
    ConfirmationDialog* question() const { return question_; }

    // Reads a list file into the list editor; a file that is no UTF-8 text becomes the model's
    // error.
    void importFrom(const QString& path);

    QString mode() const { return mode_; }
    void setMode(const QString& mode);

    AddressField& field() const { return *field_; }
    ListField& listField() const { return *list_; }
    CrawlOptionsPanel& options() const { return *options_; }
    QString headingText() const;
    QString subtitleText() const;
    // The parts shown right now.
    bool showsNotice() const;
    const ActiveNotice* notice() const { return notice_; }
    QWidget* problemBox() const { return problem_; }
    RecentCrawlList* recentList() const { return recent_; }
    FirstLaunchTips* firstLaunchTips() const { return tips_; }
    SpiderTipCard* tipCard() const { return tipCard_; }
    // The crawl's map, faint behind the form; shown while there is one to show.
    SiteMapCanvas& backdrop() const { return *backdrop_; }
    bool showsBackdrop() const;

signals:
    // The settings window is wanted ("More settings").
    void settingsRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Return from any part of the form that does not take it itself (a check box, the mode
    // switch) presses the start button, as it shows.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void changed(ModelField field);
    void refreshAll();
    void refreshStart();
    void refreshNotice();
    void refreshProblem();
    void refreshLower();
    void refreshBackdrop();
    void chooseImport();
    void ask(const Pending& pending);

    CrawlModel& model_;
    QString mode_ = QStringLiteral("site");
    std::optional<Pending> pending_;
    std::optional<bool> shownFirstLaunch_;

    SiteMapCanvas* backdrop_ = nullptr;      // child widget, behind the scroll
    CardScroll* scroll_ = nullptr;           // child widget
    QVBoxLayout* column_ = nullptr;          // layout of the scroll's column
    QWidget* wordmark_ = nullptr;            // in the column
    StyledText* heading_ = nullptr;          // in the column
    StyledText* subtitle_ = nullptr;         // in the column
    Segmented* modes_ = nullptr;             // in the column
    AddressField* field_ = nullptr;          // in the column
    ListField* list_ = nullptr;              // in the column
    QWidget* noticeSlot_ = nullptr;          // in the column
    ActiveNotice* notice_ = nullptr;         // in noticeSlot_
    QWidget* problemSlot_ = nullptr;         // in the column
    QWidget* problem_ = nullptr;             // in problemSlot_
    CrawlOptionsPanel* options_ = nullptr;   // in the column
    StyledText* identity_ = nullptr;         // in the column
    QWidget* lowerSlot_ = nullptr;           // in the column
    RecentCrawlList* recent_ = nullptr;      // in lowerSlot_
    FirstLaunchTips* tips_ = nullptr;        // in lowerSlot_
    QWidget* tipSlot_ = nullptr;             // in the column
    SpiderTipCard* tipCard_ = nullptr;       // in tipSlot_
    ConfirmationDialog* question_ = nullptr; // child window while asking
};

} // namespace talvix
