#pragma once

#include "report/reportsection.h"

#include <QDialog>

class QCheckBox;

namespace Ui {
class TF_Print_Options;
}

// The print options: which sections the report holds. Created once for the
// client's run and shown not modally, so the boxes keep the user's last
// choice; the preview reads them for each report it shows, prints or
// exports.
class TF_Print_Options : public QDialog
{
    Q_OBJECT

public:
    explicit TF_Print_Options(QWidget *parent = nullptr);
    ~TF_Print_Options() override;

    ReportSections sections() const;
    QCheckBox *checkBox(ReportSection section) const;

    // With no section ticked, says so and stays open; otherwise closes and
    // asks for the preview of the report.
    void B_PreviewClick();
    void B_ExitClick();

signals:
    void previewRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fitSize();

    Ui::TF_Print_Options *m_ui;
};
