#include "Processes.h"

#include <QProcess>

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
    QProcess process;
    process.setProgram(program);
    process.setArguments(args);
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}
