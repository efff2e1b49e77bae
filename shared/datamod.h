#pragma once

#include "shared/database.h"
#include "shared/datalocation.h"
#include "shared/params.h"

#include <QSqlDatabase>
#include <QString>

// A connection to a PostgreSQL database that holds an installation; one
// without its tables gets a Failure that says how to make them.
DatabaseConnection connectInstallation(const StoreLocation &server, DatabaseAccess access);

// One database of the programs as a value, to be opened on any thread: a
// file, or the PostgreSQL database that holds every table when a server
// was chosen.
class DatabaseAddress
{
public:
    explicit DatabaseAddress(QString file, StoreLocation server = {},
                             DatabaseAccess access = DatabaseAccess::ReadWrite);

    // A connection of the calling thread. A server's database without the
    // tables is no installation. Throws Failure naming the file or the
    // server and the cause.
    DatabaseConnection open() const;

private:
    QString m_file;
    StoreLocation m_server;
    DatabaseAccess m_access;
};

// The data module of both programs: the connections to the parameters
// database (Pbxtally.dat) and the call log database (Pbxtally.mdb), and the
// copy of the parameters record. A connection belongs to the thread that
// opened it, so a module is created and used on one thread; another thread
// opens a connection of its own with DatabaseConnection(callLogFile()).
class TF_DataMod
{
public:
    explicit TF_DataMod(DataLocation location);

    // Opens the parameters database, empties Pbxtally.txt, reads the
    // parameters record and opens the call log. Throws Failure.
    void DataModuleCreate();
    // The same for a command that only reads the databases: both are opened
    // read-only and nothing is written, Pbxtally.txt included, so that a
    // copy on a read-only disk serves. Throws Failure.
    void openForReading();

    // (Re)connects the call log database: beside the program, or for the
    // analyzer in the LogPath directory when that directory exists. That
    // file is the current call log until the next call, whatever LogPath
    // says meanwhile. Throws Failure; the call log then stays disconnected.
    void OpenCallLog();

    // Reads the parameters record afresh into the copy. Throws Failure.
    void refreshParams();

    QSqlDatabase Conn_Params() const { return m_paramsConnection.database(); }
    QSqlDatabase Conn_Logs() const { return m_logsConnection.database(); }
    Params &T_Params() { return m_params; }
    const Params &T_Params() const { return m_params; }

    const DataLocation &location() const { return m_location; }
    // The directory that OpenCallLog takes Pbxtally.mdb from, after the
    // parameters as they are now, ending with a separator.
    QString callLogDir() const;
    // The current call log, the file of Conn_Logs, for a connection of
    // another thread: every reader of the program reads the same calls.
    QString callLogFile() const { return m_callLogFile; }
    // A new connection of the calling thread to the current call log, on
    // either engine (the call log file, or the PostgreSQL database).
    DatabaseConnection connectCallLog() const;
    // The current call log, for a connection of another thread.
    DatabaseAddress callLogAddress() const;
    // The current call log in messages: its file, or the server's name.
    QString callLogName() const;

private:
    void open(DatabaseAccess access);
    DatabaseConnection connect(const QString &file) const;

    DataLocation m_location;
    DatabaseAccess m_access = DatabaseAccess::ReadWrite;
    // The call log is closed before the parameters database.
    DatabaseConnection m_paramsConnection;
    DatabaseConnection m_logsConnection;
    QString m_callLogFile;
    Params m_params;
};
