#pragma once

#include "TalvixApp/Model/BackgroundWork.h"
#include "TalvixCore/Foundation/Records/CrawlSession.h"

#include <QObject>

#include <string>

namespace talvix {

class CrawlModel;

// Finds where each project's favicon is, once per project and run, records the address in the
// model and asks the shared image cache for it. A project with a client logo needs none. The
// store is asked off the GUI thread; once asked, the lookup runs to its end even when the row
// that asked is gone.
class FaviconLookup : public QObject {
    Q_OBJECT
public:
    FaviconLookup(CrawlModel& model, QObject* parent = nullptr);

    // Looks the project up unless its logo stands in, it already has an address, or there is no
    // store. `newest` is the project's newest scan.
    void lookUp(const std::string& key, const CrawlSession& newest);

private:
    CrawlModel& model_;
    BackgroundWork work_;
};

} // namespace talvix
