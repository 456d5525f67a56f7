/*
 * Merges the phone lists of several folders into one, where a name found in an earlier folder
 * hides the same name in later ones. Reading has two steps: snapshot fetches the raw texts and
 * read parses them without touching the disk. The result keeps m_models and m_folders in step,
 * index by index, while m_places maps a case-folded name to its first index, on which the lookups
 * by name rest.
 */
#include "PhoneList.h"

#include "IniFile.h"
#include "System.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A missing key reads as an empty text, which fails to convert just as "12a" does, so both give
// the fallback.
int intOr(const IniSection& s, const char* key, int fallback)
{
    bool ok = false;
    const int v = s.value(QLatin1String(key)).value_or(QString()).toInt(&ok, 10);
    return ok ? v : fallback;
}

PhoneModel modelOf(const IniSection& s)
{
    return {s.name, s.value(QStringLiteral("FileName")).value_or(QString()), intOr(s, "ScreenX", 0),
            intOr(s, "ScreenY", 0)};
}

QString listIn(const QString& phonesFolder)
{
    return phonesFolder + QDir::separator() + QStringLiteral("list.ini");
}

} // namespace

QString PhoneList::phonesFolder(const QString& programFolder)
{
    return programFolder + QDir::separator() + QStringLiteral("phones");
}

QString PhoneList::listPath(const QString& programFolder)
{
    return listIn(phonesFolder(programFolder));
}

PhoneList PhoneList::read(const QString& programFolder)
{
    return read(QStringList{phonesFolder(programFolder)});
}

PhoneList PhoneList::read(const QStringList& phoneFolders)
{
    return read(snapshot(phoneFolders));
}

PhoneList::Snapshot PhoneList::snapshot(const QStringList& phoneFolders)
{
    Snapshot lists{phoneFolders, {}};
    for (const QString& folder : phoneFolders) {
        // A pipe, a device or a huge file reads as a missing list, without waiting.
        QByteArray text;
        try {
            text = readFileWhole(listIn(folder));
        } catch (const std::exception&) {
        }
        // Appended even when reading failed, because read pairs texts with folders by index.
        lists.texts.append(text);
    }
    return lists;
}

PhoneList PhoneList::read(const Snapshot& lists)
{
    PhoneList list;
    for (qsizetype f = 0; f < lists.folders.size(); ++f) {
        const QString& folder = lists.folders.at(f);
        const IniFile ini = IniFile::fromText(lists.texts.value(f));
        // Places below this number belong to earlier folders. With 3 phones read so far, a name
        // already at place 1 is skipped, but one at place 4 is a repeat within this folder and is
        // kept as a further entry.
        const qsizetype fromEarlierFolders = list.m_models.size();
        list.m_places.reserve(fromEarlierFolders + ini.sections().size());
        list.m_models.reserve(fromEarlierFolders + ini.sections().size());
        list.m_folders.reserve(fromEarlierFolders + ini.sections().size());
        for (const IniSection& s : ini.sections()) {
            // One hash step per section: the place of the first phone of that name.
            const qsizetype before = list.m_places.size();
            // The operator inserts 0 for a new name, and 0 is also a real place, so only the
            // growth of the hash tells new from known. A repeat leaves the stored place at the
            // first phone.
            qsizetype& known = list.m_places[s.name.toCaseFolded()];
            if (list.m_places.size() > before)
                known = list.m_models.size();
            else if (known < fromEarlierFolders)
                continue;
            list.m_models.append(modelOf(s));
            list.m_folders.append(folder);
        }
    }
    return list;
}

// Stops at the first folder whose list has the phone, so later lists are not even opened. The
// result holds one phone at most.
PhoneList PhoneList::readOne(const QStringList& phoneFolders, const QString& name)
{
    // An empty name would read every section (see IniFile::read), so it takes the long road.
    if (name.isEmpty()) return read(phoneFolders);
    PhoneList list;
    for (const QString& folder : phoneFolders) {
        const IniFile ini = IniFile::read(listIn(folder), name);
        if (ini.sections().isEmpty()) continue;
        const IniSection& s = ini.sections().first();
        list.m_places.insert(s.name.toCaseFolded(), 0);
        list.m_models.append(modelOf(s));
        list.m_folders.append(folder);
        break;
    }
    return list;
}

// The folder is found by the phone's name; a phone not in the list gets the folder of the first
// listed phone.
QString PhoneList::picturePath(const PhoneModel& phone) const
{
    const qsizetype i = indexOf(phone.Name);
    const QString folder = i >= 0 ? m_folders.at(i) : m_folders.value(0);
    return folder + QDir::separator() + phone.FileName;
}

qsizetype PhoneList::indexOf(const QString& name) const
{
    // By hash, so reading and offering a list of any length take time in step with it.
    return m_places.value(name.toCaseFolded(), -1);
}

// An unknown name gives a model with that name, no file name and zero coordinates, so a caller can
// tell it by the empty FileName.
PhoneModel PhoneList::model(const QString& name) const
{
    const qsizetype i = indexOf(name);
    return i >= 0 ? m_models.at(i) : PhoneModel{name, {}, 0, 0};
}

// Keeps the list's order and any repeated names. The disk is asked on each call, so a picture
// added or removed since the list was read counts.
QList<PhoneModel> PhoneList::offered() const
{
    QList<PhoneModel> result;
    for (qsizetype i = 0; i < m_models.size(); ++i) {
        const PhoneModel& m = m_models.at(i);
        if (m.FileName.isEmpty()) continue;
        if (QFileInfo(m_folders.at(i) + QDir::separator() + m.FileName).isFile()) result.append(m);
    }
    return result;
}
