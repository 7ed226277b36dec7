#pragma once

#include <QWidget>

#include <string>

#include "TalvixCore/Foundation/Records/ProjectInfo.h"

namespace talvix {

class CrawlModel;
class LogoWell;
class ProjectAvatar;
class StudioButton;
class StyledText;
class TextBox;
class TextField;

// The sheet that edits one project's client name, client logo and notes. It edits a copy of the
// project's record taken when it is made (a new record under the key when there is none); Save
// hands the whole copy to the model, which keeps it at once and writes it to the database, and
// Cancel drops it. Either closes the sheet. A logo still being read when Save is pressed is part
// of the copy: Save waits for it ("Saving…") and then saves and closes, or, when the picture is
// refused, stays open to show why; Cancel or Escape meanwhile drops it with the rest.
class ProjectSettingsSheet : public QWidget {
    Q_OBJECT
public:
    ProjectSettingsSheet(CrawlModel& model, std::string key, QWidget* parent = nullptr);

    const std::string& key() const { return key_; }
    const ProjectInfo& info() const { return info_; }

    void save();
    void cancel();

    // The header's count line ("12 scans · kept on this computer").
    QString countLine() const;
    ProjectAvatar* avatar() const { return avatar_; }
    TextField* nameField() const { return name_; }
    LogoWell* logoWell() const { return well_; }
    TextBox* notesBox() const { return notes_; }
    StudioButton* saveButton() const { return save_; }
    StudioButton* cancelButton() const { return cancel_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* makeHeader();
    QWidget* labelled(const QString& label, QWidget* field, const QString& help = {});
    void refreshHeader();
    void refreshSave();

    CrawlModel& model_;
    std::string key_;
    ProjectInfo info_;
    ProjectAvatar* avatar_ = nullptr; // inside the header
    StyledText* count_ = nullptr;     // inside the header
    TextField* name_ = nullptr;       // child widget
    LogoWell* well_ = nullptr;        // child widget
    TextBox* notes_ = nullptr;        // child widget
    StudioButton* cancel_ = nullptr;  // child widget
    StudioButton* save_ = nullptr;    // child widget
    // Save was pressed while the logo was being read.
    bool savingAfterReading_ = false;
};

} // namespace talvix
