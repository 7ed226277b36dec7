#pragma once

#include <QAbstractButton>

#include "TalvixApp/Studio/Icon.h"
#include "TalvixCore/Screens/Export/ExportFormat.h"

namespace talvix {

// One of the export sheet's format cards: the export's icon, its title with the file type and a
// short description, on a panel with a rounded edge. The selected card is tinted with the soft
// accent and edged in the accent; a card that has the keyboard focus is tinted at 45 %, without a
// focus ring. A card that cannot be chosen is drawn faint and takes no clicks or focus.
class FormatCard : public QAbstractButton {
    Q_OBJECT
public:
    FormatCard(ExportFormat format, Icon::Name icon, QWidget* parent = nullptr);

    ExportFormat format() const { return format_; }
    void setSelected(bool selected);
    bool selected() const { return selected_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    ExportFormat format_;
    Icon::Name icon_;
    bool selected_ = false;
};

} // namespace talvix
