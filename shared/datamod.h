#pragma once

#include "shared/datalocation.h"
#include "shared/paramsrecord.h"

#include <QSqlDatabase>
#include <QString>

// The data module of both programs: the connections to the parameters
// database (Pbxtally.dat) and the call log database (Pbxtally.mdb), and the
// copy of the parameters record. A connection belongs to the thread that
// opened it, so a module is created and used on one thread.
class TF_DataMod
{
public:
    explicit TF_DataMod(DataLocation location);
    ~TF_DataMod();
    TF_DataMod(const TF_DataMod &) = delete;
    TF_DataMod &operator=(const TF_DataMod &) = delete;

    // Opens the parameters database, empties Pbxtally.txt, reads the
    // parameters record and opens the call log. Throws Failure.
    void DataModuleCreate();

    // (Re)connects the call log database: beside the program, or for the
    // analyzer in the LogPath directory when that directory exists.
    // Throws Failure; the call log then stays disconnected.
    void OpenCallLog();

    QSqlDatabase Conn_Params() const;
    QSqlDatabase Conn_Logs() const;
    ParamsRecord &T_Params() { return m_params; }
    const ParamsRecord &T_Params() const { return m_params; }

    const DataLocation &location() const { return m_location; }
    // The directory holding Pbxtally.mdb, ending with a separator.
    QString callLogDir() const;
    // The call log database file, for a connection of another thread.
    QString callLogFile() const { return callLogDir() + QStringLiteral("Pbxtally.mdb"); }

private:
    DataLocation m_location;
    QString m_paramsConnection;
    QString m_logsConnection;
    ParamsRecord m_params;
};
