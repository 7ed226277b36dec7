#include "TalvixApp/Studio/CardScroll.h"

#include <cmath>

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>

#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Surface.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {
namespace {

// Sits over the viewport and blends its top and bottom edges into the window background.
class EdgeFade : public QWidget {
public:
    EdgeFade(QWidget* viewport, double fade) : QWidget(viewport), fade_(fade)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        viewport->installEventFilter(this);
        setGeometry(viewport->rect());
        raise();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
        if (watched == parent() && event->type() == QEvent::ChildAdded) raise();
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        if (fade_ <= 0) return;
        QPainter painter(this);
        const QColor solid = Studio::bg.resolve(Theme::appearanceOf(this));
        QColor clear = solid;
        clear.setAlpha(0);
        QLinearGradient top(0, 0, 0, fade_);
        top.setColorAt(0, solid);
        top.setColorAt(1, clear);
        painter.fillRect(QRectF(0, 0, width(), fade_), top);
        QLinearGradient bottom(0, height() - fade_, 0, height());
        bottom.setColorAt(0, clear);
        bottom.setColorAt(1, solid);
        painter.fillRect(QRectF(0, height() - fade_, width(), fade_), bottom);
    }

private:
    double fade_;
};

} // namespace

CardScroll::CardScroll(QWidget* parent, double bleed, double fade) : QScrollArea(parent), bleed_(bleed), fade_(fade)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    // Tab goes to the controls on the cards, not to the column around them, which could show
    // no sign of having the keyboard; the column scrolls to a control Tab brings into view.
    setFocusPolicy(Qt::NoFocus);
    content_ = new Surface;
    const int inset = static_cast<int>(std::lround(bleed));
    content_->setContentsMargins(inset, 0, inset, 0);
    setWidget(content_);
    new EdgeFade(viewport(), fade);
}

} // namespace talvix
