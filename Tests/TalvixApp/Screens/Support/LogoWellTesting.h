#pragma once

#include <QByteArray>

#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Screens/Common/LogoWell.h"

namespace talvix::test {

// Takes the bytes into the well and waits for their conversion; true when they became its logo.
inline bool takeNow(LogoWell& well, const QByteArray& bytes)
{
    const auto before = well.png();
    well.take(bytes);
    return waitUntil([&] { return !well.converting(); }) && well.png() && well.png() != before;
}

// Chooses the file the scripted chooser answers and waits for its logo or its refusal.
inline void chooseNow(LogoWell& well)
{
    well.choose();
    waitUntil([&] { return !well.converting(); });
}

} // namespace talvix::test
