#include "PhoneList.h"

#include "IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

int intOr(const IniSection& s, const char* key, int fallback)
{
    bool ok = false;
    const int v = s.value(QLatin1String(key)).value_or(QString()).toInt(&ok, 10);
    return ok ? v : fallback;
}

QString phonesFolder(const QString& programFolder)
{
    return programFolder + QDir::separator() + QStringLiteral("phones");
}

} // namespace

QString PhoneList::listPath(const QString& programFolder)
{
    return phonesFolder(programFolder) + QDir::separator() + QStringLiteral("list.ini");
}

PhoneList PhoneList::read(const QString& programFolder)
{
    PhoneList list;
    list.m_phonesFolder = phonesFolder(programFolder);
    const IniFile ini = IniFile::read(listPath(programFolder));
    for (const IniSection& s : ini.sections()) {
        list.m_models.append({s.name, s.value(QStringLiteral("FileName")).value_or(QString()),
                              intOr(s, "ScreenX", 0), intOr(s, "ScreenY", 0)});
    }
    return list;
}

QString PhoneList::picturePath(const PhoneModel& phone) const
{
    return m_phonesFolder + QDir::separator() + phone.FileName;
}

PhoneModel PhoneList::model(const QString& name) const
{
    for (const PhoneModel& m : m_models)
        if (m.Name.compare(name, Qt::CaseInsensitive) == 0) return m;
    return {name, {}, 0, 0};
}

QList<PhoneModel> PhoneList::offered() const
{
    QList<PhoneModel> result;
    for (const PhoneModel& m : m_models)
        if (!m.FileName.isEmpty() && QFileInfo(picturePath(m)).isFile()) result.append(m);
    return result;
}
