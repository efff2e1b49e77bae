#pragma once

#include "analysis/analysissettings.h"
#include "shared/collectorprotocol.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

class FocusHighlight;
class Params;
class QFileDialog;
class ServiceLink;
class TF_DataMod;

namespace Ui {
class TF_Params;
}

// The parameters dialog, and the analyzer's holder of the current
// parameters: it is created once at start, loads the parameters record, the
// country list and the mobile prefixes into itself then, and from then on the
// rest of the analyzer reads the settings from its controls. Values typed and
// cancelled therefore count until they are saved or the program restarts.
// Saving writes the record and tells the collector service to reload it.
class TF_Params : public QDialog
{
    Q_OBJECT

public:
    // Loads everything from the data module's databases (RegInit first, for
    // the main window's stored placement). A Mobile or Country table that
    // cannot be read is reported in a message box; its lists stay empty.
    explicit TF_Params(TF_DataMod &dataMod, QWidget *parent = nullptr);
    ~TF_Params() override;

    // What a report run reads, taken from the controls and the lists.
    AnalysisSettings analysisSettings() const;
    // The text of E_Top_Duration.
    QString topDuration() const;

    // CB_Help: "Always show help at startup".
    bool showHelp() const;
    void setShowHelp(bool on);
    // Stores CB_Help as Show_Help at once; a failure is shown in a message box.
    void SaveShowHelp();

    // The text size of the main window's grids; CB_Grid_Font_Size shows
    // "Normal" for 8 and "Big" for any other size. Set before showing.
    void setMainGridFontSize(int pointSize);

    // Hands a control command to the service link (first in, first out,
    // silent when the service cannot be reached).
    void SendServiceCommand(ControlCommand command);
    // The port commands go to: 9000, unless a test sets another.
    void setServicePort(quint16 port);

    QStringList CountryNames() const { return m_countryNames; }
    QStringList CountryCodes() const { return m_countryCodes; }
    QStringList MobilePrefixes() const { return m_mobilePrefixes; }
    QString intlCode() const;
    bool showLocalCountry() const;

signals:
    // Saving with a grid font size chosen: the main window's SetGridFontSize.
    void gridFontSizeChosen(int pointSize);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpControls();
    void loadParams(const Params &record);
    void LoadMobileCountries();
    void LoadCountryList();
    void selectStoredCountry();
    void retranslateGridFontSizes();

    // Each throws Failure with the database's text; the steps after a
    // failing one do not run.
    void SaveParams();
    void writeShowHelp();
    Params paramsFromControls() const;

    void B_SaveClick();
    void B_Test_MailClick();
    void B_Browse_PathClick();
    void folderChosen(const QString &folder);

    TF_DataMod &m_dataMod;
    Ui::TF_Params *m_ui;
    FocusHighlight *m_focusHighlight;
    ServiceLink *m_serviceLink;
    QPointer<QFileDialog> m_folderBrowser;

    QStringList m_mobilePrefixes;
    QStringList m_countryNames;
    QStringList m_countryCodes;
    // The call log's place or the answering machine changed since the
    // dialog was shown: saving reopens the call log.
    bool m_logPathChanged = false;
};
