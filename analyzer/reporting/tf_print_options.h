#pragma once

#include "reporting/reportsection.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class TF_Report;

namespace Ui {
class TF_Print_Options;
}

// The print options: which sections the report holds. Created once for the
// client's run and shown not modally, so the boxes keep the user's last
// choice.
class TF_Print_Options : public QDialog
{
    Q_OBJECT

public:
    // Gives the report its section choices for as long as both live: either
    // may go first, as the children of one window go in the order of their
    // creation.
    explicit TF_Print_Options(TF_Report &report, QWidget *parent = nullptr);
    ~TF_Print_Options() override;

    ReportSections sections() const;
    QCheckBox *checkBox(ReportSection section) const;

    // With no section ticked, says so and stays open; otherwise closes and
    // previews the report.
    void B_PreviewClick();
    void B_ExitClick();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fitSize();

    Ui::TF_Print_Options *m_ui;
    QPointer<TF_Report> m_report;
};
