#include "WorkFolder.h"

#include "System.h"

#include <QDir>
#include <QFile>

QString workFolderPath(const QString& programFolder)
{
    return joinPath(programFolder, QStringLiteral("temp"));
}

void emptyWorkFolder(const QString& programFolder)
{
    QDir folder(workFolderPath(programFolder));
    if (!folder.exists())
        return;
    const QStringList entries =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : entries)
        QFile::remove(folder.filePath(name));
    QDir(programFolder).rmdir(QStringLiteral("temp"));
}
