#pragma once

#include <optional>

#include <QString>
#include <QWidget>

#include "TalvixApp/Model/StartProblem.h"

class QLineEdit;

namespace talvix {

class FieldHalo;
class StudioButton;
class StyledText;

// The website address field of the new-crawl screen: the globe, the "https://" the crawl will put
// in front of a bare host, the typed address and the start button.
class AddressField : public QWidget {
    Q_OBJECT
public:
    struct State {
        bool stopping = false;
        // The site of the crawl being stopped, with a port that is not the default.
        QString host;
        std::optional<StartProblem::Kind> problem;
        bool canStart = false;

        bool operator==(const State&) const = default;
    };

    explicit AddressField(QWidget* parent = nullptr);

    // Shows `text` without reporting it as an edit.
    void setText(const QString& text);
    QString text() const;
    void setState(const State& state);

    static QString buttonTitle(const State& state);
    bool prefixShown() const;
    QLineEdit* edit() const { return edit_; }
    StudioButton* button() const { return button_; }
    const FieldHalo& halo() const { return *halo_; }

signals:
    void edited(const QString& text);
    // Return or the start button, while a start is possible.
    void submitted();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updatePrefix();

    State state_;
    bool built_ = false;
    StyledText* prefix_ = nullptr;   // child widget
    QLineEdit* edit_ = nullptr;      // child widget
    StudioButton* button_ = nullptr; // child widget
    FieldHalo* halo_ = nullptr;      // child object
};

} // namespace talvix
