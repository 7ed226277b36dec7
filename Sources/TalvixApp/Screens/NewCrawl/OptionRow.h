#pragma once

#include <QAbstractButton>
#include <QString>

namespace talvix {

class StyledText;

// One crawl option to switch: a check box, the option's name and a one-line note. A click
// anywhere in the row flips it; the row shows a soft fill while the pointer is over it.
class OptionRow : public QAbstractButton {
    Q_OBJECT
public:
    OptionRow(const QString& title, const QString& note, QWidget* parent = nullptr);

    QString title() const;
    QString note() const;
    bool hovering() const { return hovering_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool hovering_ = false;
    StyledText* title_ = nullptr; // child widget
    StyledText* note_ = nullptr;  // child widget
};

} // namespace talvix
