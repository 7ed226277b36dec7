#pragma once

#include <QFontMetricsF>
#include <QString>
#include <QStringList>

#include "TalvixCore/Foundation/Formatting/TextFit.h"

namespace talvix::TextFitting {

// The core's rules for a text that is wider than its room (TalvixCore/Foundation/Formatting/
// TextFit.h), measured in the font it is drawn in. Every widget that shortens a text goes
// through here, so that the same text gives way the same way on every screen.

// An address shortened in its middle, its start and its end showing.
QString address(const QString& text, const QFontMetricsF& metrics, double room);
// The lines of a sentence wrapped to `room`; nothing is cut. With `within`, narrowed to the rooms
// the lines hold for.
QStringList sentence(const QString& text, const QFontMetricsF& metrics, double room, TextFit::Rooms* within = nullptr);
// The label whole when it fits, else the empty text.
QString label(const QString& text, const QFontMetricsF& metrics, double room);
// A finding's evidence shortened in its middle, never through a number.
QString evidence(const QString& text, const QFontMetricsF& metrics, double room);
// A name or title cut at its end with "…", never through a number.
QString shortened(const QString& text, const QFontMetricsF& metrics, double room);
// A name on at most `lines` lines, broken between its words, its last line cut at its end. With
// `within`, narrowed to the rooms the lines hold for.
QStringList wrapped(const QString& text, const QFontMetricsF& metrics, double room, int lines,
                    TextFit::Rooms* within = nullptr);
// A line of figures joined by " · ": as many whole figures as fit, a marker for the rest.
QString parts(const QString& text, const QFontMetricsF& metrics, double room,
              const QString& separator = QStringLiteral(" \u00B7 "));

// As the widgets ask for it by Qt's modes: the middle is an address's, the right end a title's;
// the left end (the newest part of a log line) and none are Qt's own.
QString elided(const QString& text, Qt::TextElideMode mode, const QFontMetricsF& metrics, double room);

} // namespace talvix::TextFitting
