/*
 * Sets the process-wide limit inside a function-local static, whose initialiser runs only once
 * even when threads race.
 */
#include "TalvixApp/Model/ImageReaderLimit.h"

#include <QImageReader>

#include "TalvixCore/Foundation/Support/PictureCost.h"

namespace talvix::ImageReaderLimit {

void setOnce()
{
    static const bool set = [] {
        QImageReader::setAllocationLimit(pictureMemoryLimitMB);
        return true;
    }();
    (void)set;
}

} // namespace talvix::ImageReaderLimit
