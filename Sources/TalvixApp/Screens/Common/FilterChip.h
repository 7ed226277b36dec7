#pragma once

#include <optional>
#include <vector>

#include <QAbstractButton>

#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/Icon.h"

namespace talvix {

// The toggle chip of filter bars: its label (a few texts, perhaps a count and a trailing icon)
// 5 points apart in a 24-point rounded chip, accent ink on the pale accent while on, secondary
// ink inside a hairline while off. A click only reports itself: the owner decides what it
// toggles and sets `on`, so a chip whose owner ignores the click keeps its look.
class FilterChip : public QAbstractButton {
    Q_OBJECT
public:
    explicit FilterChip(const QString& label = {}, QWidget* parent = nullptr);

    void setOn(bool on);
    bool isOn() const { return on_; }
    // Texts side by side; a run's colour, face and weight override the chip's.
    void setParts(std::vector<TextRun> parts, std::optional<Icon::Name> trailing = std::nullopt);
    void setLabel(const QString& text, std::optional<Icon::Name> trailing = std::nullopt);
    // The label read as one text, parts joined by spaces.
    QString label() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr double height = 24;
    static constexpr double padding = 9;
    static constexpr double gap = 5;
    static constexpr double radius = 8;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The owner sets the state; a click never toggles it.
    void nextCheckState() override {}

private:
    QFont partFont(const TextRun& part) const;

    bool on_ = false;
    std::vector<TextRun> parts_;
    std::optional<Icon::Name> trailing_;
};

} // namespace talvix
