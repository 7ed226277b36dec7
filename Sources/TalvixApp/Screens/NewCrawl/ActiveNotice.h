#pragma once

#include <QString>
#include <QWidget>

namespace talvix {

class IconView;
class StudioButton;
class StyledText;

// The note that a crawl is still running or paused, and that a new one stops it first, with the
// way back to it.
class ActiveNotice : public QWidget {
    Q_OBJECT
public:
    explicit ActiveNotice(QWidget* parent = nullptr);

    void setCrawl(const QString& host, bool paused);
    QString text() const;
    QString buttonTitle() const;
    bool paused() const { return paused_; }
    StudioButton* button() const { return button_; }

signals:
    void watchRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool paused_ = false;
    IconView* icon_ = nullptr;       // child widget
    StyledText* text_ = nullptr;     // child widget
    StudioButton* button_ = nullptr; // child widget
};

} // namespace talvix
