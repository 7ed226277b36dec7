#pragma once

#include "TalvixApp/Shell/SidebarScreens.h"

#include <QAbstractButton>

namespace talvix {

// One screen of the open crawl in the sidebar: its icon, its title and, above 0, its count. The
// selection pill behind the selected entry is drawn by the list, so that it can glide between
// entries.
class SidebarNavEntry : public QAbstractButton {
    Q_OBJECT
public:
    explicit SidebarNavEntry(SidebarEntry entry, QWidget* parent = nullptr);

    const SidebarEntry& entry() const { return entry_; }
    void setEntry(SidebarEntry entry);
    bool selected() const { return selected_; }
    void setSelected(bool selected);
    // The count as shown ("1,234"); empty when none is shown.
    QString countText() const;

    static constexpr int entryHeight = 30;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SidebarEntry entry_;
    bool selected_ = false;
};

} // namespace talvix
