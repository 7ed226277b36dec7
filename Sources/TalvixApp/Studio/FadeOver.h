#pragma once

#include <functional>

#include <QPixmap>
#include <QWidget>

#include "TalvixCore/Foundation/Design/Spring.h"

namespace talvix {

// The picture of a widget as it was, laid over it and faded out, so that what the widget became
// shows through as the old look goes. Clicks pass through to what lies beneath.
class FadingPicture : public QWidget {
    Q_OBJECT
public:
    explicit FadingPicture(QWidget* parent);

    void setPicture(QPixmap picture);
    // How far the picture has faded: 0 whole, 1 gone.
    void setFaded(double faded);
    double faded() const { return faded_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    double faded_ = 0;
};

// Makes `change` to what `area` shows, the old look fading out over the new one along `spring`.
// With Reduce Motion on, or while `area` is not on screen, the change simply happens. The fading
// picture is a child of `area` and goes when the spring settles.
void fadeChange(QWidget& area, Spring spring, const std::function<void()>& change);

// Whether a change of `area` is fading right now.
bool fading(const QWidget& area);

} // namespace talvix
