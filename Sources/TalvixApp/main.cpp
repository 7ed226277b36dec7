#include "TalvixApp/Shell/TalvixApp.h"
#include "TalvixApp/Web/WebEngineProcess.h"

#include <QApplication>

int main(int argc, char** argv)
{
    talvix::prepareWebEngineProcess();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelmar"));
    QApplication::setApplicationVersion(QStringLiteral(KELMAR_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.kelmar.Kelmar"));
    talvix::TalvixApp app;
    return app.run();
}
