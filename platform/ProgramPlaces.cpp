#include "ProgramPlaces.h"

#include "System.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <stdexcept>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace {

const QString AppFolder = QStringLiteral("lumaplate");
const QString SetIni = QStringLiteral("set.ini");
const QString Phones = QStringLiteral("phones");

QString cleanJoin(const QString& folder, const QString& relative)
{
    return QDir::toNativeSeparators(QDir::cleanPath(folder + QLatin1Char('/') + relative));
}

#ifdef Q_OS_WIN
// Tried, because Qt reads only the read-only attribute of a Windows folder, not
// whether this user may create files in it.
bool folderTakesFiles(const QString& folder)
{
    QTemporaryFile probe(joinPath(folder, QStringLiteral("write-check-XXXXXX")));
    return probe.open();
}
#endif

} // namespace

QString installedDataFolder(const QString& programFolder)
{
    return cleanJoin(programFolder, QStringLiteral(LUMAPLATE_BIN_TO_DATA));
}

QString installedHelperFolder(const QString& programFolder)
{
    return cleanJoin(programFolder, QStringLiteral(LUMAPLATE_BIN_TO_HELPERS));
}

bool isPortableCopy(const QString& programFolder)
{
    if (!QFileInfo(joinPath(programFolder, Phones)).isDir()) return false;
#ifdef Q_OS_WIN
    // A Windows copy always has phones\ beside the executable; one installed under
    // Program Files cannot write set.ini there and keeps it with the user instead.
    return folderTakesFiles(programFolder);
#else
    return true;
#endif
}

ProgramPlaces portablePlaces(const QString& programFolder)
{
    return {
        programFolder, true, joinPath(programFolder, SetIni), {joinPath(programFolder, Phones)}};
}

ProgramPlaces installedPlaces(const QString& programFolder, const QString& configHome,
                              const QString& dataHome)
{
    return {programFolder,
            false,
            joinPath(joinPath(configHome, AppFolder), SetIni),
            {joinPath(joinPath(dataHome, AppFolder), Phones),
             joinPath(installedDataFolder(programFolder), Phones)}};
}

ProgramPlaces placesFor(const QString& programFolder, const QString& configHome,
                        const QString& dataHome)
{
    return isPortableCopy(programFolder) ? portablePlaces(programFolder)
                                         : installedPlaces(programFolder, configHome, dataHome);
}

RunPlaces::RunPlaces() : m_places(placesFor(programFolder(), userConfigHome(), userDataHome())) {}

namespace {

// Without HOME (a service, a cron job, env -i) Qt takes "/" as the home and
// settings would go to /.config: the account's own home is asked for instead.
QString homeWithoutHomeVariable(const char* below)
{
#ifdef Q_OS_UNIX
    if (!qEnvironmentVariableIsEmpty("HOME")) return {};
    const passwd* account = getpwuid(getuid());
    if (!account || !account->pw_dir || !*account->pw_dir) return {};
    return QDir::toNativeSeparators(QFile::decodeName(account->pw_dir) + QLatin1String(below));
#else
    Q_UNUSED(below);
    return {};
#endif
}

} // namespace

QString userConfigHome()
{
    if (qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME")) {
        const QString home = homeWithoutHomeVariable("/.config");
        if (!home.isEmpty()) return home;
    }
#ifdef Q_OS_WIN
    // The roaming application-data folder, where Windows programs keep settings.
    const QString appData = qEnvironmentVariable("APPDATA");
    if (!appData.isEmpty()) return QDir::toNativeSeparators(appData);
#endif
    return QDir::toNativeSeparators(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

QString userDataHome()
{
#ifdef Q_OS_WIN
    // The user's own phones live beside set.ini.
    return userConfigHome();
#else
    if (qEnvironmentVariableIsEmpty("XDG_DATA_HOME")) {
        const QString home = homeWithoutHomeVariable("/.local/share");
        if (!home.isEmpty()) return home;
    }
    return QDir::toNativeSeparators(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
#endif
}

QStringList converterFolders()
{
    const QString beside = programFolder();
    return {beside, installedHelperFolder(beside)};
}
