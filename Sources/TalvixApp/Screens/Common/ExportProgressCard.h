#pragma once

#include <QTimer>
#include <QWidget>

#include "TalvixApp/Model/ModelField.h"

namespace talvix {

class CrawlModel;
class ProgressBar;
class SpringAnimation;
class StudioButton;

// The floating card of the model's export: while a file is written its title and file name (or
// the latest progress) with a spinner or a bar; once written, "Exported", the file's name, "Show
// in Folder" and a close button. It sits over the bottom edge of its parent (the window's routed
// area), centred, 24 points up, and slides in and out with a fade (at once with Reduce Motion).
class ExportProgressCard : public QWidget {
    Q_OBJECT
public:
    explicit ExportProgressCard(CrawlModel& model, QWidget* parent);

    StudioButton* revealButton() const { return reveal_; }
    QWidget* dismissButton() const { return dismiss_; }
    ProgressBar* bar() const { return bar_; }
    bool spinning() const { return spin_.isActive(); }
    // The card is meant to show (it may still be sliding).
    bool presented() const { return presented_; }
    QString titleText() const { return title_; }
    QString detailText() const { return detail_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void changed(ModelField field);
    void refresh();
    void place();

    CrawlModel& model_;
    QString title_;
    QString detail_;
    bool presented_ = false;
    bool saved_ = false;
    QWidget* leading_ = nullptr;     // child widget: spinner or check mark
    QWidget* texts_ = nullptr;       // child widget
    ProgressBar* bar_ = nullptr;     // child widget
    StudioButton* reveal_ = nullptr; // child widget
    QWidget* dismiss_ = nullptr;     // child widget
    SpringAnimation* slide_ = nullptr; // child object: 0 hidden below the edge, 1 in place
    QTimer spin_;
    int angle_ = 0;
};

} // namespace talvix
