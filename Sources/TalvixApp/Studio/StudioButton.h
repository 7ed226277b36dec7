#pragma once

#include <optional>

#include <QAbstractButton>

#include "TalvixApp/Studio/ButtonFace.h"
#include "TalvixApp/Studio/PixmapMemo.h"

namespace talvix {

class ShadowOverhang;

// The application's push button: one of five kinds, compact (24 points high) or regular (28),
// a title and/or an icon. Its width follows the label; it dims to 75 % while pressed and reacts
// only inside its rounded shape. Its shadows are painted by the surface it sits on (a Card or a
// Surface). Draws no disabled look of its own.
class StudioButton : public QAbstractButton {
    Q_OBJECT
public:
    using Kind = ButtonFace::Kind;

    explicit StudioButton(const QString& title = {}, Kind kind = Kind::normal, bool compact = false,
                          QWidget* parent = nullptr);

    void setKind(Kind kind);
    void setCompact(bool compact);
    void setTitle(const QString& title);
    void setIcon(std::optional<Icon::Name> icon, double size = 13);
    // The icon after the title rather than before it (an arrow to where the button leads).
    void setIconAfterTitle(bool after);
    // A double click presses the button once: for a button whose second press would undo or
    // contradict the first (starting a crawl and then being asked to stop it).
    void setOnePressPerDoubleClick(bool once) { onePressPerDoubleClick_ = once; }

    const ButtonFace& face() const { return face_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    void changed();

    ButtonFace face_;
    PixmapMemo pixmap_;
    ShadowOverhang* shadow_ = nullptr; // child object
    bool onePressPerDoubleClick_ = false;
};

} // namespace talvix
