#pragma once

#include <QString>

// The keys of the model's preferences. Stored suites of earlier runs use these exact texts.
namespace talvix::PreferenceKeys {

inline const QString crawlSettings = QStringLiteral("crawlSettings");
inline const QString detailLevel = QStringLiteral("detailLevel");
inline const QString mapStyle = QStringLiteral("mapStyle");
inline const QString mapColor = QStringLiteral("mapColor");
inline const QString mapLabels = QStringLiteral("mapLabels");
inline const QString mapAnimate = QStringLiteral("mapAnimate");
inline const QString mapGroupLimit = QStringLiteral("mapGroupLimit");
inline const QString openLastCrawl = QStringLiteral("openLastCrawl");
inline const QString keepAwake = QStringLiteral("keepAwake");
inline const QString notifyOnFinish = QStringLiteral("notifyOnFinish");
// "donut" (or no value) draws the dashboard's switchable charts as rings; anything else as bars.
inline const QString chartStyle = QStringLiteral("chartStyle");
// The saved page filters: a data value holding a UTF-8 JSON array.
inline const QString savedPageFilters = QStringLiteral("savedPageFilters");
inline const QString speedDevice = QStringLiteral("speedDevice");
inline const QString appearance = QStringLiteral("appearance");
inline const QString reportBranding = QStringLiteral("reportBranding");
inline const QString migratedFromTalvix = QStringLiteral("migratedFromTalvix");
// The folder the last export of any kind was saved to.
inline const QString exportFolder = QStringLiteral("exportFolder");
// Earlier runs kept a folder per kind of file: a JSON object from extension to folder.
inline const QString exportFoldersByKind = QStringLiteral("exportFolders");
// The main window's last frame, "x,y,width,height".
inline const QString mainWindowFrame = QStringLiteral("mainWindowFrame");
// Whether the main window was maximised when it was last closed (its frame is then the one it
// had before).
inline const QString mainWindowMaximized = QStringLiteral("mainWindowMaximized");

} // namespace talvix::PreferenceKeys
