#pragma once

#include <functional>
#include <string>

#include <QWidget>

#include "TalvixCore/Screens/Inspector/InspectorSections.h"

namespace talvix {

class Card;
class StyledText;

// The inspector's header card: the address and title, the verdict tags and the eight key numbers,
// each of which calls `open` with its label.
class InspectorHeader : public QWidget {
    Q_OBJECT
public:
    InspectorHeader(std::function<void(const std::string&)> open, QWidget* parent = nullptr);

    void show(const PageRecord& page, const InspectorSections::Loaded& loaded);
    const std::vector<InspectorSections::KeyNumber>& keyNumbers() const { return numbers_; }
    // The tile of one key number, for clicks in tests.
    QWidget* tile(const std::string& label) const;
    QStringList tagTexts() const;

private:
    std::function<void(const std::string&)> open_;
    std::vector<InspectorSections::KeyNumber> numbers_;
    QStringList tags_;
    QWidget* content_ = nullptr; // child widget, rebuilt by `show`
};

} // namespace talvix
