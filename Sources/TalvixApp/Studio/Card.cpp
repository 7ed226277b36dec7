/*
 * The constructor nests the content layout inside an outer one, which leaves room for setTitle()
 * to insert or remove a header without touching the content. Painting takes the body from the band
 * memo and then adds the overhangs of what sits on the card.
 */
#include "TalvixApp/Studio/Card.h"

#include <cmath>

#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "TalvixApp/Studio/CardSurface.h"
#include "TalvixApp/Studio/CardTitle.h"
#include "TalvixApp/Studio/ShadowOverhang.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {
Card::Card(QWidget* parent, double padding, double radius) : QWidget(parent), padding_(padding), radius_(radius)
{
    ShadowOverhang::studioShadow(this, radius)->setOpaqueBody(true);
    outer_ = new QVBoxLayout(this);
    const int inset = static_cast<int>(std::lround(padding));
    outer_->setContentsMargins(inset, inset, inset, inset);
    outer_->setSpacing(10);
    content_ = new QVBoxLayout;
    content_->setContentsMargins(0, 0, 0, 0);
    outer_->addLayout(content_);
}

void Card::setTitle(const QString& title, const QString& detail)
{
    if (title.isEmpty()) {
        delete title_;
        // Reset so that a later non-empty title creates a new line instead of using the deleted
        // one.
        title_ = nullptr;
        return;
    }
    if (!title_) {
        title_ = new CardTitle(title, detail, this);
        outer_->insertWidget(0, title_);
    } else {
        title_->setText(title, detail);
    }
}

void Card::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const Appearance appearance = Theme::appearanceOf(this);
    const double ratio = devicePixelRatioF();
    // Everything variable that the body's look depends on must be in this key, or stale bands stay
    // on screen; the radius is fixed at construction.
    const QString key = QStringLiteral("%1x%2/%3/%4").arg(width()).arg(height()).arg(int(appearance)).arg(ratio);
    body_.draw(painter, event->rect(), key, size(), ratio, [&](QPainter& body) {
        Studio::paintCardBody(body, QRectF(rect()), radius_, appearance);
    });
    paintOverhangs(painter, *this, event->rect());
}

} // namespace talvix
