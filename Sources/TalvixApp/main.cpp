#include "TalvixApp/Screens/Updates/Updates.h"
#include "TalvixApp/TalvixApp.h"
#include "TalvixApp/Web/WebEngineProcess.h"
#include "TalvixCore/Foundation/Support/ClassicNumbers.h"
#include "TalvixCore/Foundation/Support/SystemAllocator.h"
#include "TalvixCore/Screens/Updates/DetachedLaunch.h"

#include <QApplication>

#include <filesystem>
#include <optional>

int main(int argc, char** argv)
{
    talvix::tuneSystemAllocator();
    talvix::prepareWebEngineProcess();
    int status = 0;
    std::optional<std::filesystem::path> relaunch;
    {
        QApplication application(argc, argv);
        talvix::useClassicNumbers();
        QApplication::setApplicationName(QStringLiteral("Kelmar"));
        QApplication::setApplicationVersion(QStringLiteral(KELMAR_VERSION));
        QApplication::setDesktopFileName(QStringLiteral("org.kelmar.Kelmar"));
        {
            talvix::TalvixApp app;
            status = app.run();
        }
        // The model with its data-folder lock and the single-instance socket are gone by now, so
        // the new build starts as the only copy.
        relaunch = talvix::Updates::pendingRelaunch();
    }
    if (relaunch) talvix::launchDetached(*relaunch);
    return status;
}
