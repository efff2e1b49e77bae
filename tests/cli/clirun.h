#pragma once

#include <QByteArray>
#include <QMap>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What a run of a program gave.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a program, letting this thread's event loop serve a test server
// meanwhile.
Run runProgram(const QString &program, const QStringList &arguments,
               const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

// Runs the pbxtallyctl under test.
Run pbxtallyctl(const QStringList &arguments,
                const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

// Every file of a directory with its bytes: what a run that writes nothing
// must leave as it found it.
QMap<QString, QByteArray> contents(const QString &dir);
