#include "TalvixApp/Shell/SingleInstance.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelmar"));
    QApplication::setDesktopFileName(QStringLiteral("org.kelmar.Kelmar"));

    talvix::SingleInstance instance(talvix::SingleInstance::defaultSocketPath());
    if (!talvix::SingleInstance::handOffSkipped() && instance.handOffIfRunning()) return 0;

    std::puts("Kelmar: the application window is not part of this build yet.");
    return 0;
}
