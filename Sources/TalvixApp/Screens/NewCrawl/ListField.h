#pragma once

#include <QString>
#include <QWidget>

#include "TalvixApp/Model/AddressLists.h"

class QPlainTextEdit;
class QTimer;

namespace talvix {

class StudioButton;
class StyledText;

// The list mode of the new-crawl screen: an editor for pasted addresses and sitemaps (or a
// sitemap's XML), a line saying how the list is understood, the import button and the start
// button. The text is read once it has rested for a moment after each change, never per redraw.
class ListField : public QWidget {
    Q_OBJECT
public:
    // How long the text must rest before it is read again.
    static constexpr int settleMilliseconds = 150;

    explicit ListField(QWidget* parent = nullptr);

    // Replaces the editor's text.
    void setText(const QString& text);
    QString text() const;
    void setStopping(bool stopping);

    // The text as last read, and how often it was read.
    const ListInput& parsed() const { return parsed_; }
    int readings() const { return readings_; }
    // Reads the text now instead of waiting for it to rest.
    void readNow();

    static QString summary(const ListInput& list);
    static QString summaryLine(const ListInput& list);
    static QString buttonTitle(const ListInput& list);
    // The addresses left out because no crawl could fetch them; empty when there are none.
    static QString refusedLine(const ListInput& list);

    QString summaryText() const;
    StyledText* summaryLabel() const { return summary_; }
    StyledText* refusedLabel() const { return refused_; }
    StudioButton* startButton() const { return start_; }
    StudioButton* importButton() const { return import_; }
    QPlainTextEdit* editor() const { return editor_; }
    bool placeholderShown() const;

signals:
    void textChanged(const QString& text);
    void startRequested(const QString& list);
    void importRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showParsed();

    ListInput parsed_;
    int readings_ = 0;
    bool stopping_ = false;
    QPlainTextEdit* editor_ = nullptr;  // child widget
    StyledText* placeholder_ = nullptr; // child widget
    StudioButton* import_ = nullptr;    // child widget
    StyledText* summary_ = nullptr;     // child widget
    StyledText* refused_ = nullptr;     // child widget
    StudioButton* start_ = nullptr;     // child widget
    QTimer* settle_ = nullptr;          // child object
};

} // namespace talvix
