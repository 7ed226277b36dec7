#include "TalvixApp/Web/SpeedLab/SpeedLabScripts.h"

#include <QFile>

// The resources live in a static library, which the linker would otherwise leave out.
static void initialiseScripts()
{
    Q_INIT_RESOURCE(SpeedLabScripts);
}

namespace talvix::SpeedLabScripts {

namespace {

QString resource(const QString& name)
{
    initialiseScripts();
    QFile file(QStringLiteral(":/speedlab/") + name);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

const QString& observer()
{
    static const QString text = resource(QStringLiteral("observer.js"));
    return text;
}

const QString& collector()
{
    static const QString text = resource(QStringLiteral("collector.js"));
    return text;
}

} // namespace talvix::SpeedLabScripts
