/*
 * Shows the About dialog from its form and fills in the date the program file was last modified,
 * in the system's short date format. The Close button accepts the dialog. A language change
 * retranslates the form's texts.
 */
#include "windows/tf_aboutbox.h"

#include "ui_tf_aboutbox.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLocale>

TF_AboutBox::TF_AboutBox(QWidget *parent)
    : QDialog(parent)
    , m_ui(new Ui::TF_AboutBox)
{
    m_ui->setupUi(this);
    // The date the program file was last written, as the system writes dates.
    const QFileInfo program(QCoreApplication::applicationFilePath());
    m_ui->L_Last_Update->setText(
        QLocale::system().toString(program.lastModified().date(), QLocale::ShortFormat));
    connect(m_ui->B_Close, &QToolButton::clicked, this, &QDialog::accept);
}

TF_AboutBox::~TF_AboutBox()
{
    delete m_ui;
}

void TF_AboutBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
    QDialog::changeEvent(event);
}
