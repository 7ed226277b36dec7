/*
 * Merges requests into one zero-delay timer shot, which does nothing if ran() came first.
 */
#include "TalvixApp/Screens/Common/QueuedRefresh.h"

#include <QTimer>

namespace talvix {

void QueuedRefresh::request()
{
    if (queued_) return;
    queued_ = true;
    QTimer::singleShot(0, owner_, [this] {
        if (queued_) refresh_();
    });
}

} // namespace talvix
