#pragma once

#include <functional>

#include <QPointer>
#include <QRectF>
#include <QWidget>

namespace talvix {

// Shows where the keyboard is. While its control has focus that came from the keyboard (Tab,
// Shift+Tab, a shortcut), a ring in the accent colour is drawn
// just outside the control's shape; a click gives no ring. While the control has focus it keeps
// Space, and for a button that acts also Return, for itself, so that a screen's shortcut on those
// keys (the live screen's pause) does not take them from it; Return presses such a button as Space
// does. A check box, or a button told to, leaves Return to the form it is in. The ring is drawn above the control in the
// nearest ancestor that has room for it, so that neither the control nor a row as tight as the
// control clips it (a scrolled area still does, as it clips the control); it follows the
// control's geometry, visibility and parent, and the moves of the ancestors in between.
class FocusRing : public QWidget {
    Q_OBJECT
public:
    // `face` gives the control's visible shape in its own coordinates (its whole rectangle when
    // empty) and `radius` that shape's corner radius. The ring lives as long as the control.
    static FocusRing* attach(QWidget* control, double radius, std::function<QRectF()> face = {});
    // The ring of `control`, if one was attached.
    static FocusRing* of(const QWidget* control);

    // How far the ring reaches beyond the control's shape.
    static constexpr double gap = 2;
    static constexpr double width = 2;

    bool showing() const { return showing_; }
    QWidget* control() const { return control_; }
    // Leaves Return to the form around the button, as a check box does, and Space alone presses
    // it: for a button that opens a dialog from which the user comes back to it, where Return is
    // the form's default action.
    void leaveReturnToForm() { returnPresses_ = false; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    FocusRing(QWidget* control, double radius, std::function<QRectF()> face);
    QRectF faceRect() const;
    QWidget* host() const;
    void follow();
    void setShowing(bool showing);

    QPointer<QWidget> control_;
    double radius_;
    std::function<QRectF()> face_;
    bool showing_ = false;
    bool returnPresses_ = true;
};

} // namespace talvix
