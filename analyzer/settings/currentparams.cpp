/*
 * Holds the working parameters and the country tables. load replaces both from the data module and
 * returns a table read failure as text instead of throwing. setParams emits changed only when the
 * new values differ.
 */
#include "settings/currentparams.h"

#include "shared/datamod.h"
#include "shared/failure.h"

CurrentParams::CurrentParams(QObject *parent)
    : QObject(parent)
{ }

QString CurrentParams::load(const TF_DataMod &dataMod)
{
    Params record = dataMod.T_Params();
    if (record.LogPath.isEmpty())
        record.LogPath = dataMod.location().programDir();
    CountryTables tables;
    QString failure;
    // On a Failure the record still loads, and tables keeps whatever readCountryTables filled
    // before it threw.
    try {
        readCountryTables(dataMod.Conn_Logs(), record.Country, tables);
    } catch (const Failure &unread) {
        failure = unread.text();
    }
    m_tables = std::move(tables);
    // Runs after m_tables is assigned, because the country is matched against the tables just
    // read.
    m_params = withListedCountry(std::move(record), m_tables);
    emit changed();
    return failure;
}

void CurrentParams::setParams(const Params &params)
{
    if (params == m_params)
        return;
    m_params = params;
    emit changed();
}

AnalysisSettings CurrentParams::analysisSettings() const
{
    return ::analysisSettings(m_params, m_tables);
}
