#include "reporting/tf_print_options.h"

#include "components/messageboxes.h"
#include "ui_tf_print_options.h"

#include <QCheckBox>

namespace {

// The client area as designed; a longer caption in another language widens it.
constexpr QSize designedSize(245, 370);

} // namespace

TF_Print_Options::TF_Print_Options(QWidget *parent)
    : QDialog(parent)
    , m_ui(new Ui::TF_Print_Options)
{
    m_ui->setupUi(this);
    fitSize();
    connect(m_ui->B_Preview, &QPushButton::clicked, this, &TF_Print_Options::B_PreviewClick);
    connect(m_ui->B_Exit, &QPushButton::clicked, this, &TF_Print_Options::B_ExitClick);
}

TF_Print_Options::~TF_Print_Options()
{
    delete m_ui;
}

QCheckBox *TF_Print_Options::checkBox(ReportSection section) const
{
    return findChild<QCheckBox *>(reportSectionName(section));
}

ReportSections TF_Print_Options::sections() const
{
    ReportSections ticked;
    for (const ReportSection section : allReportSections)
        if (checkBox(section)->isChecked())
            ticked |= section;
    return ticked;
}

void TF_Print_Options::B_PreviewClick()
{
    if (!sections()) {
        showErrorMessage(this, tr("Printing options"),
                         tr("You must choose at least one section to print !"));
        return;
    }
    close();
    emit previewRequested();
}

void TF_Print_Options::B_ExitClick()
{
    close();
}

void TF_Print_Options::showEvent(QShowEvent *event)
{
    // Measured on the screen, in the style and language of the moment: a
    // hidden window's measure can be short of its texts.
    fitSize();
    // Centred on the main window each time it is shown.
    if (const QWidget *window = parentWidget() ? parentWidget()->window() : nullptr) {
        QRect frame = frameGeometry();
        frame.moveCenter(window->frameGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}

void TF_Print_Options::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        fitSize();
    }
    QDialog::changeEvent(event);
}

void TF_Print_Options::fitSize()
{
    setFixedSize(designedSize.expandedTo(sizeHint()));
}
