#pragma once

#include <optional>

#include <QFont>
#include <QWidget>

#include "TalvixApp/Studio/DynamicColor.h"

namespace talvix {

class Rolling;

// One line of text whose digits roll when the number it shows changes (pass that number with
// the text; without one the text simply changes). The caller gives the font (usually
// Studio::font) and colour; with `tabular` the digits keep equal widths.
class RollingLabel : public QWidget {
    Q_OBJECT
public:
    explicit RollingLabel(QWidget* parent = nullptr);

    void setText(const QString& text, std::optional<double> number = std::nullopt);
    void setFont(const QFont& font);
    void setColor(DynamicColor color);
    void setTabularDigits(bool tabular);
    void setAlignment(Qt::Alignment alignment); // left or right, vertically centred

    QString text() const { return text_; }
    bool rolling() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    std::optional<double> number_;
    QFont font_;
    DynamicColor color_;
    bool tabular_ = true;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    Rolling* rolling_ = nullptr; // child object
};

} // namespace talvix
