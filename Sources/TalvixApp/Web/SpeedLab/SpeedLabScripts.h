#pragma once

#include <QString>

// The two scripts of a lab load, kept as resources of the helper.
namespace talvix::SpeedLabScripts {

// Injected at the start of every main-frame document of the test view.
const QString& observer();
// Evaluated once the load has settled; its value is the reading's JSON text.
const QString& collector();

} // namespace talvix::SpeedLabScripts
