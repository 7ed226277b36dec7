#pragma once

#include <optional>

#include <QAbstractButton>

#include "TalvixApp/Studio/Icon.h"

namespace talvix {

// A link set as text: medium weight in the accent's ink, optionally followed by a small icon,
// with the pointing hand over it and no button chrome.
class TextLink : public QAbstractButton {
    Q_OBJECT
public:
    TextLink(const QString& text, std::optional<Icon::Name> icon, double size, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace talvix
