#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "TalvixCore/Screens/Inspector/InspectorSections.h"

namespace talvix {

class SpringAnimation;

// The inspector's section rail: one 30-point entry per section with its icon, title and count, and
// one highlight behind the current entry that slides to the next current one (at once while the
// desktop reduces motion). A click on any part of an entry chooses it, also when it is current.
class SectionRail : public QWidget {
    Q_OBJECT
public:
    static constexpr int width = 172;
    static constexpr int entryHeight = 30;
    static constexpr int spacing = 2;
    static constexpr int topInset = 4;

    explicit SectionRail(QWidget* parent = nullptr);

    void setEntries(std::vector<InspectorSections::Entry> entries);
    const std::vector<InspectorSections::Entry>& entries() const { return entries_; }
    void setCurrent(const std::string& id, bool animated);
    const std::string& current() const { return current_; }
    QRect entryRect(int index) const;
    // Where the highlight is drawn right now; none when no entry is current.
    std::optional<QRectF> highlightRect() const;

    QSize sizeHint() const override;

signals:
    void chosen(const QString& id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int indexOf(const std::string& id) const;

    std::vector<InspectorSections::Entry> entries_;
    std::string current_ = "issues";
    SpringAnimation* slide_ = nullptr; // child object: the highlight's top edge
};

} // namespace talvix
