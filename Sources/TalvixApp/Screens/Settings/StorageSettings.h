#pragma once

#include <optional>

#include <QWidget>

#include "TalvixApp/Model/ModelField.h"
#include "TalvixCore/Foundation/Records/CrawlSession.h"

namespace talvix {

class ConfirmationDialog;
class CrawlModel;
class SavedCrawlRows;
class StudioButton;
class StyledText;

// The Storage tab: where the crawl database lives and its size on disk, every saved crawl with a
// delete button, and the deletion of all crawl data. Each deletion asks first; the list and the
// size follow once the model has deleted.
class StorageSettings : public QWidget {
    Q_OBJECT
public:
    explicit StorageSettings(CrawlModel& model, QWidget* parent = nullptr);

    QString folderText() const;
    QString sizeText() const;
    SavedCrawlRows* rows() const { return rows_; }
    bool showsNoCrawls() const;
    StudioButton* showButton() const { return show_; }
    StudioButton* deleteAllButton() const { return deleteAll_; }
    ConfirmationDialog* question() const { return question_; }
    const std::optional<CrawlSession>& pending() const { return pending_; }
    bool confirmAll() const { return confirmAll_; }

    // The database's folder as shown: a leading home folder as "~", "—" without a database.
    static QString folderOf(const std::optional<std::string>& databaseURL, const QString& home);

    void askToDelete(const CrawlSession& session);
    void askToDeleteAll();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void changed(ModelField field);
    void refresh();
    void ask(const QString& title, const QString& message, const QString& action, std::function<void()> confirmed);

    CrawlModel& model_;
    std::optional<CrawlSession> pending_;
    bool confirmAll_ = false;
    StyledText* folder_ = nullptr;           // in the form
    StudioButton* show_ = nullptr;           // in the form
    StyledText* size_ = nullptr;             // in the form
    SavedCrawlRows* rows_ = nullptr;         // in the form
    StyledText* none_ = nullptr;             // in the form
    StudioButton* deleteAll_ = nullptr;      // in the form
    ConfirmationDialog* question_ = nullptr; // child window while asking
};

} // namespace talvix
