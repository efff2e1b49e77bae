/*
 * Helpers that run a program to its end while keeping this thread's events served, collect its
 * exit code and output, and snapshot a directory's files for before-and-after comparison.
 */
#include "clirun.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

Run runProgram(const QString &program, const QStringList &arguments,
               const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Run run;
    // A program that never starts leaves the default Run, with exit code -1 and no output.
    if (!process.waitForStarted())
        return run;
    // Polls for up to 30 seconds, handling this thread's events every 10 ms so a server living on
    // the same thread can answer the program.
    QDeadlineTimer deadline(30000);
    while (process.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        process.waitForFinished(10);
    }
    // A crash reports -1 in place of an exit code.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

Run pbxtallyctl(const QStringList &arguments, const QProcessEnvironment &environment)
{
    return runProgram(QStringLiteral(PBXTALLYCTL_PATH), arguments, environment);
}

QMap<QString, QByteArray> contents(const QString &dir)
{
    QMap<QString, QByteArray> files;
    // Hidden files count too, subdirectories do not; keys are bare file names.
    for (const QFileInfo &info : QDir(dir).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile file(info.filePath());
        file.open(QIODevice::ReadOnly);
        files.insert(info.fileName(), file.readAll());
    }
    return files;
}
