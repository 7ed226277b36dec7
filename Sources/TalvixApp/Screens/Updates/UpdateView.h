#pragma once

#include "TalvixApp/Studio/Surface.h"

#include <QPointer>

#include <functional>

class QShortcut;
class QVBoxLayout;

namespace talvix {

class StudioButton;
class StyledText;
class UpdateBadge;
class UpdateFlow;
class UpdateProgress;

// The whole content of the "Software Update" window for one flow: a header (badge, title,
// subtitle) and the body and buttons of the flow's phase, rebuilt whenever the phase changes.
// Buttons call the flow's operation stored at the moment of the press; Return and Escape reach the
// phase's default and cancel buttons. 540 points wide; the height follows the content.
class UpdateView : public Surface {
    Q_OBJECT
public:
    explicit UpdateView(UpdateFlow& flow, QWidget* parent = nullptr);

    UpdateFlow& flow() const { return flow_; }
    QString title() const;
    QString subtitle() const;
    // The buttons of the phase, leading to trailing.
    QList<StudioButton*> buttons() const;
    StudioButton* button(const QString& title) const;
    // The progress display of the phase, if it has one.
    UpdateProgress* progress() const { return progress_; }
    UpdateBadge* badge() const { return badge_; }
    // How often the content was built anew (progress updates within a phase are not rebuilds).
    int builds() const { return builds_; }

    static constexpr int fixedWidth = 540;
    static constexpr const char* restartBlockedTip =
        "Stop or finish the crawl first; the update also installs when you quit Kelmar.";

private:
    void phaseChanged();
    void rebuild();
    void refreshRestart();
    void fitHeight();
    StudioButton* addButton(const QString& title, int kind, std::function<void()> press);
    void press(const std::function<void()>& action) const;

    UpdateFlow& flow_;
    UpdateBadge* badge_ = nullptr;       // child widget
    StyledText* title_ = nullptr;        // child widget
    StyledText* subtitle_ = nullptr;     // child widget
    QVBoxLayout* column_ = nullptr;      // owned by the view's layout
    QPointer<QWidget> content_;          // child widget, replaced on every rebuild
    UpdateProgress* progress_ = nullptr; // inside content_
    StudioButton* restart_ = nullptr;    // inside content_
    QList<StudioButton*> buttons_;
    std::function<void()> defaultAction_;
    std::function<void()> cancelAction_;
    std::size_t shownIndex_ = static_cast<std::size_t>(-1);
    int builds_ = 0;
};

} // namespace talvix
