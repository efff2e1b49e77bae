#include "components/messageboxes.h"

#include <QAbstractButton>
#include <QMessageBox>

void showErrorMessage(QWidget *parent, const QString &title, const QString &text)
{
    auto *box = new QMessageBox(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void askYesNo(QWidget *parent, const QString &title, const QString &text,
              std::function<void()> onYes)
{
    auto *box = new QMessageBox(QMessageBox::Question, title, text,
                                QMessageBox::Yes | QMessageBox::No, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::buttonClicked, box,
                     [box, onYes = std::move(onYes)](QAbstractButton *button) {
                         if (box->standardButton(button) == QMessageBox::Yes)
                             onYes();
                     });
    box->open();
}
