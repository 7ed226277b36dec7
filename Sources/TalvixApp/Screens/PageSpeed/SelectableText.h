#pragma once

#include "TalvixApp/Studio/DynamicColor.h"

#include <QLabel>

#include <string_view>

namespace talvix {

// Text that wraps and can be selected and copied, in the design system's face and a palette
// colour that follows the appearance. Plain text, or text whose backtick spans are code: the
// page's own words are always escaped.
class SelectableText : public QLabel {
    Q_OBJECT
public:
    SelectableText(double size, DynamicColor color, QWidget* parent = nullptr);

    void setPlain(const QString& text);
    // Pieces between backticks alternate plain and code (12-point monospaced, primary ink).
    void setWithCode(std::string_view text);
    void setMaximumTextWidth(int width);

protected:
    void changeEvent(QEvent* event) override;

private:
    void recolour();

    DynamicColor color_;
    std::string source_;
    bool code_ = false;
};

} // namespace talvix
