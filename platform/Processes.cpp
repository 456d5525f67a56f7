#include "Processes.h"

#include "FileNames.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Starts the program by its bytes: a name kept from set.ini that is no text reaches
// the very file, where QProcess would take another name. Its end is waited for on a
// thread of its own, so it leaves no zombie behind.
bool startDetachedBytes(const QString& program, const QStringList& args)
{
    QList<QByteArray> bytes{bytesFromText(program)};
    for (const QString& a : args)
        bytes.append(bytesFromText(a));
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return false;
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

} // namespace
#endif

bool runAndWait(const QString& program, const QStringList& args, const QString& workDir,
                QString* errorOutput)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(args);
    process.setWorkingDirectory(workDir);
    // No window: its chatter is dropped, its complaints are kept for the caller.
    process.setProcessChannelMode(errorOutput ? QProcess::SeparateChannels
                                              : QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(-1)) return false;
    process.waitForFinished(-1);
    if (errorOutput)
        *errorOutput = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return true;
}

bool startDetached(const QString& program, const QStringList& args)
{
#ifndef Q_OS_WIN
    if (!isUsableName(program) ||
        !std::all_of(args.begin(), args.end(), [](const QString& a) { return isUsableName(a); }))
        return startDetachedBytes(program, args);
#endif
    QProcess process;
    process.setProgram(program);
    process.setArguments(args);
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}

namespace {

// The start time of a process in clock ticks since boot, empty when there is no such
// process (or no /proc to ask).
QByteArray startTime(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return {};
    const QByteArray line = stat.readAll();
    // The name in parentheses may hold spaces; the fields after it are plain.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 19 ? fields.at(19) : QByteArray();
}

bool hasProcessTable()
{
    return QFileInfo(QStringLiteral("/proc/self/stat")).exists();
}

} // namespace

QByteArray currentProcessMark()
{
    const qint64 pid = QCoreApplication::applicationPid();
    return QByteArray::number(pid) + ' ' + startTime(pid);
}

bool processHasEnded(const QByteArray& mark)
{
    const QList<QByteArray> parts = mark.trimmed().split(' ');
    bool ok = false;
    const qint64 pid = parts.value(0).toLongLong(&ok);
    if (!ok || pid <= 0 || parts.size() != 2 || parts.at(1).isEmpty() || !hasProcessTable())
        return false;
    // Gone, or its number now belongs to a process started at another time.
    return startTime(pid) != parts.at(1);
}

bool isOwnFolder(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isDir() || info.isSymLink()) return false;
#ifdef Q_OS_WIN
    return true; // each user has a temporary folder of their own
#else
    return info.ownerId() == ::getuid();
#endif
}
