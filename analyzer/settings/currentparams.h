#pragma once

#include "analysis/analysissettings.h"
#include "shared/params.h"

#include <QObject>
#include <QString>

class TF_DataMod;

// The parameters the analyzer works with from its start to its end: the
// parameters record as loaded at the start and as edited since in the
// parameters dialog (values typed and then cancelled count too, until they
// are saved or the program restarts), and the country tables of the call log
// read at the start. It holds values, never a connection: whoever uses a
// value asks for it here, and changed() tells whoever shows one.
class CurrentParams : public QObject
{
    Q_OBJECT

public:
    explicit CurrentParams(QObject *parent = nullptr);

    // Takes the data module's parameters record and reads the country tables
    // of its call log; the local country then reads as the Mobile table
    // spells it. An empty log path stands for the program's folder, where
    // the call log then is. A table that cannot be read leaves its lists
    // empty (the one read before it stays) and its failure is returned;
    // empty when both were read.
    QString load(const TF_DataMod &dataMod);

    const Params &params() const { return m_params; }
    // Takes the values; changed() follows when one of them differs.
    void setParams(const Params &params);
    const CountryTables &countryTables() const { return m_tables; }

    // What a report run reads.
    AnalysisSettings analysisSettings() const;

signals:
    void changed();

private:
    Params m_params;
    CountryTables m_tables;
};
