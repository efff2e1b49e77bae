#pragma once

#include "shared/collectorprotocol.h"

#include <QDialog>
#include <QPointer>
#include <QString>

class CurrentParams;
class FocusHighlight;
class Params;
class QFileDialog;
class ServiceLink;
class TF_DataMod;

namespace Ui {
class TF_Params;
}

// The parameters dialog, the editor of the current parameters: it is
// created once at start and then loads the parameters record, the country
// list and the mobile prefixes into them. Closing it, by Save or Cancel,
// leaves what its controls show in the current parameters, so that values
// typed and cancelled count until they are saved or the program restarts.
// Saving writes the record and tells the collector service to reload it.
class TF_Params : public QDialog
{
    Q_OBJECT

public:
    // Loads current from the data module's databases (RegInit first, for the
    // main window's stored placement) and shows it. A Mobile or Country
    // table that cannot be read is reported in a message box; its lists
    // stay empty.
    TF_Params(TF_DataMod &dataMod, CurrentParams &current, QWidget *parent = nullptr);
    ~TF_Params() override;

    // CB_Help: "Always show help at startup", in the dialog and in the
    // current parameters.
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

    // Closing the dialog, by either button, keeps what it shows as current.
    void done(int result) override;

signals:
    // Saving with a grid font size chosen: the main window's SetGridFontSize.
    void gridFontSizeChosen(int pointSize);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpControls();
    // The current parameters in the controls, the local country among the
    // Mobile table's countries.
    void showCurrent();
    // What the controls show, over the record as stored.
    Params shownParams() const;
    // Shows the stored Mail_Security; a word it does not know as it stands.
    void showMailSecurity(const QString &word);
    // The shown texts of the combo boxes' choices in the language of the moment.
    void retranslateChoices();

    // Each throws Failure with the database's text; the steps after a
    // failing one do not run.
    void SaveParams();
    void writeShowHelp();

    void B_SaveClick();
    void B_Test_MailClick();
    void B_Browse_PathClick();
    void folderChosen(const QString &folder);

    TF_DataMod &m_dataMod;
    CurrentParams &m_current;
    Ui::TF_Params *m_ui;
    FocusHighlight *m_focusHighlight;
    ServiceLink *m_serviceLink;
    QPointer<QFileDialog> m_folderBrowser;
    // The call log's place or the answering machine changed since the
    // dialog was shown: saving reopens the call log.
    bool m_logPathChanged = false;
};
