#pragma once

#include <QString>
#include <QStringList>

// Where the program finds and keeps its files. A portable copy (a phones/ folder
// beside the executable, as in the build folder) keeps everything beside the
// executable; an installed copy reads its own files from the prefix and writes
// only into the user's folders and a private temporary folder.
struct ProgramPlaces
{
    QString programFolder; // the executable's folder
    bool portable = true;
    QString settingsFile;     // set.ini
    QStringList phoneFolders; // each holds a list.ini; earlier folders are listed first

    bool operator==(const ProgramPlaces&) const = default;
};

// The relative folders of an install, from its bin folder (set by the build).
QString installedDataFolder(const QString& programFolder);
QString installedHelperFolder(const QString& programFolder);

// A phones/ folder beside the executable makes a portable copy; on Windows, where
// an installed copy has phones\ beside it too, only while that folder can be
// written.
bool isPortableCopy(const QString& programFolder);

// Everything beside the executable.
ProgramPlaces portablePlaces(const QString& programFolder);

// set.ini in configHome/lumaplate, the user's phones in dataHome/lumaplate/phones
// before the installed ones.
ProgramPlaces installedPlaces(const QString& programFolder, const QString& configHome,
                              const QString& dataHome);

// Decides between the two by isPortableCopy.
ProgramPlaces placesFor(const QString& programFolder, const QString& configHome,
                        const QString& dataHome);

// The places of this run of the program.
class RunPlaces
{
public:
    RunPlaces();
    const ProgramPlaces& places() const { return m_places; }

private:
    ProgramPlaces m_places;
};

// The user's configuration and data folders as the desktop defines them (on
// Windows both are the roaming application-data folder).
QString userConfigHome();
QString userDataHome();

// The folders searched for the converter before the search path: beside the
// executable, then the install's own folder for helper programs.
QStringList converterFolders();
