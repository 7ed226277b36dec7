#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "TalvixApp/Studio/Card.h"
#include "TalvixCore/Foundation/Records/CrawlSession.h"
#include "TalvixCore/Foundation/Records/CrawlSettings.h"

namespace talvix {

template <typename Figure> class FigureView;
struct KV;

// How a crawl is set up, in six key-value rows: connections, speed, timeout and retries,
// robots.txt, sitemaps and JavaScript rendering, which says when it was switched as the crawl ran.
class SetupCard : public Card {
    Q_OBJECT
public:
    struct Data {
        CrawlSettings settings;
        // The crawl's robots.txt status; may be empty.
        std::string robots;
        std::int64_t sitemaps = 0;
        // The switches of rendering made as the crawl ran: `settings` holds only the last one.
        std::vector<RenderingChange> renderingChanges;

        bool operator==(const Data&) const = default;
    };
    // What a crawl's session says of its setup.
    static Data of(const CrawlSession& session);
    using Row = std::pair<QString, QString>;

    explicit SetupCard(QWidget* parent = nullptr);

    void setData(const Data& data);
    static std::vector<Row> rows(const Data& data);
    std::vector<Row> shownRows() const;

private:
    Data data_;
    std::vector<FigureView<KV>*> rows_; // child widgets
};

} // namespace talvix
