/*
 * Connects Qt's strings and font metrics with the `TextFit` rules, which take UTF-8 and a
 * measuring function. The functions for a single line return a text that fits as it is, and
 * otherwise convert it, apply the rule and convert back. `sentence` and `wrapped` go through the
 * rules every time, and `elided` picks a function by Qt's mode.
 */
#include "TalvixApp/Studio/TextFitting.h"

#include <algorithm>
#include <string>

#include "TalvixApp/Studio/QtText.h"

namespace talvix::TextFitting {
namespace {

// The function returned refers to `metrics` and must not outlive it; here each one is used up
// within a single call. The length is passed along because a string view need not end in a zero.
TextFit::Measure measureIn(const QFontMetricsF& metrics)
{
    return [&metrics](std::string_view text) {
        return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    };
}

// The measure in `metrics`, noting in `within` (when there is one) the rooms it compares with as
// it does with `room`.
TextFit::Measure measureIn(const QFontMetricsF& metrics, double room, TextFit::Rooms* within)
{
    return within ? TextFit::noting(measureIn(metrics), room, *within) : measureIn(metrics);
}

} // namespace

QString address(const QString& text, const QFontMetricsF& metrics, double room)
{
    // A text exactly as wide as the room still fits.
    if (metrics.horizontalAdvance(text) <= room) return text;
    return qtText(TextFit::address(text.toStdString(), room, measureIn(metrics)));
}

QStringList sentence(const QString& text, const QFontMetricsF& metrics, double room, TextFit::Rooms* within)
{
    QStringList lines;
    // There is no shortcut for a text that fits on one line: `within` is narrowed by the
    // comparisons made while measuring, so skipping them would leave it too wide.
    for (const std::string& line : TextFit::sentence(text.toStdString(), room, measureIn(metrics, room, within)))
        lines << qtText(line);
    return lines;
}

QStringList wrapped(const QString& text, const QFontMetricsF& metrics, double room, int lines, TextFit::Rooms* within)
{
    QStringList shown;
    // A negative `lines` becomes 0 first; cast directly to the unsigned type, -1 would turn into a
    // huge number of lines.
    for (const std::string& line : TextFit::wrapped(text.toStdString(), room, measureIn(metrics, room, within),
                                                    static_cast<std::size_t>(std::max(lines, 0))))
        shown << qtText(line);
    return shown;
}

QString label(const QString& text, const QFontMetricsF& metrics, double room)
{
    return metrics.horizontalAdvance(text) <= room ? text : QString();
}

QString shortened(const QString& text, const QFontMetricsF& metrics, double room)
{
    if (metrics.horizontalAdvance(text) <= room) return text;
    return qtText(TextFit::shortened(text.toStdString(), room, measureIn(metrics)));
}

QString parts(const QString& text, const QFontMetricsF& metrics, double room, const QString& separator)
{
    if (metrics.horizontalAdvance(text) <= room) return text;
    return qtText(TextFit::parts(text.toStdString(), room, measureIn(metrics), separator.toStdString()));
}

QString evidence(const QString& text, const QFontMetricsF& metrics, double room)
{
    if (metrics.horizontalAdvance(text) <= room) return text;
    return qtText(TextFit::evidence(text.toStdString(), room, measureIn(metrics)));
}

QString elided(const QString& text, Qt::TextElideMode mode, const QFontMetricsF& metrics, double room)
{
    switch (mode) {
    case Qt::ElideMiddle:
        return address(text, metrics, room);
    case Qt::ElideRight:
        return shortened(text, metrics, room);
    case Qt::ElideLeft:
    case Qt::ElideNone:
        break;
    }
    // Reached only for the left end and for no eliding, as the other two modes have returned.
    return metrics.elidedText(text, mode, room);
}

} // namespace talvix::TextFitting
