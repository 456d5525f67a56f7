#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// One section of phones/list.ini: a phone picture and where the screen sits in it.
struct PhoneModel
{
    QString Name;     // the section name, stored as the Image setting
    QString FileName; // picture file, relative to the phones folder
    int ScreenX = 0;
    int ScreenY = 0;

    bool operator==(const PhoneModel&) const = default;
};

// The phone list beside the executable, read once into memory.
class PhoneList
{
public:
    // Reads programFolder/phones/list.ini; a missing list gives no phones.
    static PhoneList read(const QString& programFolder);
    // Reads list.ini of each phones folder in turn; a phone whose name an earlier
    // folder already gave is left out, so the user's own list wins.
    static PhoneList read(const QStringList& phoneFolders);

    // The list files of the phones folders as they are now, unread: a list fixed at
    // one moment and read only when it is used.
    struct Snapshot
    {
        QStringList folders;
        QList<QByteArray> texts; // list.ini of each folder; empty when it has none
    };
    static Snapshot snapshot(const QStringList& phoneFolders);
    static PhoneList read(const Snapshot& lists);

    // The same phone as read(phoneFolders).model(name) gives, reading only its section:
    // a shown phone costs the same whatever the length of the list.
    static PhoneList readOne(const QStringList& phoneFolders, const QString& name);

    static QString listPath(const QString& programFolder);
    // programFolder/phones.
    static QString phonesFolder(const QString& programFolder);
    QString picturePath(const PhoneModel& phone) const;

    // Every section, in file order.
    const QList<PhoneModel>& models() const { return m_models; }

    // The section of that name, matched without regard to case as INI lookups are;
    // a name that names no section gives a model with an empty FileName.
    PhoneModel model(const QString& name) const;

    // The phones whose picture file exists right now, in file order. An empty FileName
    // is never offered.
    QList<PhoneModel> offered() const;

private:
    qsizetype indexOf(const QString& name) const;

    QList<PhoneModel> m_models;
    QStringList m_folders;              // the phones folder of each model
    QHash<QString, qsizetype> m_places; // case-folded name -> first model of that name
};
