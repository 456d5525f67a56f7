#include "ProgramPlaces.h"

#include "System.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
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
    return {programFolder, true, joinPath(programFolder, SetIni),
            {joinPath(programFolder, Phones)}, programFolder};
}

ProgramPlaces installedPlaces(const QString& programFolder, const QString& configHome,
                              const QString& dataHome, const QString& runFolder)
{
    return {programFolder,
            false,
            joinPath(joinPath(configHome, AppFolder), SetIni),
            {joinPath(joinPath(dataHome, AppFolder), Phones),
             joinPath(installedDataFolder(programFolder), Phones)},
            runFolder};
}

ProgramPlaces placesFor(const QString& programFolder, const QString& configHome,
                        const QString& dataHome, const QString& runFolder)
{
    return isPortableCopy(programFolder)
               ? portablePlaces(programFolder)
               : installedPlaces(programFolder, configHome, dataHome, runFolder);
}

RunPlaces::RunPlaces()
{
    const QString folder = programFolder();
    if (isPortableCopy(folder)) {
        m_places = portablePlaces(folder);
        return;
    }
    m_temp = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/lumaplate-XXXXXX"));
    if (!m_temp->isValid())
        throw std::runtime_error(QStringLiteral("%1: cannot make a temporary folder (%2)")
                                     .arg(QDir::tempPath(), m_temp->errorString())
                                     .toStdString());
    m_places = installedPlaces(folder, userConfigHome(), userDataHome(),
                               QDir::toNativeSeparators(m_temp->path()));
}

RunPlaces::~RunPlaces() = default;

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
