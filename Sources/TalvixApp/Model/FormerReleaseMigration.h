#pragma once

#include <QString>

namespace talvix {

class Preferences;

// The one-time carry-over from the release that kept its data in a folder "Talvix" and its
// preferences in a suite of its own: the folder is renamed "Kelmar" when nothing is there yet (at
// every launch), and the old preferences are copied into the user's suite once, without
// overwriting anything already set, and never into a suite whose own file could not be read (it
// holds whether they came over already). Reports nothing: a failed step leaves things as they were.
//
// `supportFolder` holds both data folders; `standard` is the user's own suite; `formerSuiteFile`
// the former release's suite. Runs before anything reads the preferences, so that what it copies
// is what the model starts from.
void migrateFromTalvix(const QString& supportFolder, Preferences& standard, const QString& formerSuiteFile);

} // namespace talvix
