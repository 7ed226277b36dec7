#include "TalvixApp/Web/WebEngineProcess.h"

#include <QCoreApplication>

#include <cstdlib>
#include <unistd.h>

namespace talvix {

void prepareWebEngineProcess()
{
    if (::geteuid() == 0) ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    // Web views share GL contexts with the widgets; this must be asked for before the app exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

} // namespace talvix
