#pragma once

#include <optional>
#include <string>

#include <QWidget>

#include "TalvixApp/Studio/DynamicColor.h"
#include "TalvixCore/Foundation/Records/CrawlState.h"

namespace talvix {

class Dot;
class StatePill;
class StyledText;

// The open crawl's address in a capsule: a state dot, the scheme, the host, the state pill and
// the crawl's clock. A host too long for the capsule is shortened in its middle; the scheme, the
// pill and the clock always show whole.
class UrlCapsule : public QWidget {
    Q_OBJECT
public:
    struct Data {
        // None without an open crawl.
        std::optional<CrawlState> state;
        std::string seed;
        std::string host;
        bool finishing = false;
        double elapsed = 0;

        bool operator==(const Data&) const = default;
    };

    static constexpr int minimumWidth = 340;

    explicit UrlCapsule(QWidget* parent = nullptr);

    void setData(const Data& data);
    const Data& data() const { return data_; }

    QString scheme() const;
    QString host() const;
    QString clock() const;
    DynamicColor dotColor() const;
    const StatePill& pill() const { return *pill_; }
    const StyledText& schemeLabel() const { return *scheme_; }
    const StyledText& hostLabel() const { return *host_; }
    const StyledText& clockLabel() const { return *clock_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    Data data_;
    Dot* dot_ = nullptr;           // child widget
    StyledText* scheme_ = nullptr; // child widget
    StyledText* host_ = nullptr;   // child widget
    StatePill* pill_ = nullptr;    // child widget
    StyledText* clock_ = nullptr;  // child widget
};

} // namespace talvix
