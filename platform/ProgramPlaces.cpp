#include "ProgramPlaces.h"

#include "System.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <stdexcept>

namespace {

const QString AppFolder = QStringLiteral("lumaplate");
const QString SetIni = QStringLiteral("set.ini");
const QString Phones = QStringLiteral("phones");

QString cleanJoin(const QString& folder, const QString& relative)
{
    return QDir::toNativeSeparators(QDir::cleanPath(folder + QLatin1Char('/') + relative));
}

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
    return QFileInfo(joinPath(programFolder, Phones)).isDir();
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

QString userConfigHome()
{
    return QDir::toNativeSeparators(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

QString userDataHome()
{
    return QDir::toNativeSeparators(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QStringList converterFolders()
{
    const QString beside = programFolder();
    return {beside, installedHelperFolder(beside)};
}
