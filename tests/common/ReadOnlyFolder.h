#pragma once

#include <QString>

// Makes a folder read-only for the tests while it lives, and gives it back
// writable at the end. Permission bits do not stop root (CI runs as root), so
// for root the folder is bind-mounted read-only in a mount namespace of the
// calling thread alone; the rest of the system never sees that mount.
//
//     ReadOnlyFolder locked(folder);
//     QVERIFY2(locked.holds(), qPrintable(locked.error()));
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString& path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // True when creating a file in the folder was tried and really failed.
    bool holds() const { return m_error.isEmpty(); }
    // Why the folder could not be made read-only; empty when it holds.
    QString error() const { return m_error; }

private:
    bool lockByPermissions();
    bool lockByMount();
    bool probeFails() const;

    QString m_path;
    QString m_error;
    bool m_mounted = false;
    bool m_chmodded = false;
};
