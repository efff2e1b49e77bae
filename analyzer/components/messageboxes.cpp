/*
 * Builds every message box of the analyzer through one helper that shows the text as plain text,
 * doubles the title's modified mark and makes the box delete itself when closed; the three public
 * calls differ only in icon and buttons. Each box is shown with open(), so the call returns at
 * once and any answer arrives later through a signal.
 */
#include "components/messageboxes.h"

#include "components/plaintext.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace {

// A box whose text shows as it stands: it often names a file, a user or
// holds a database's message, none of which is markup.
QMessageBox *plainMessageBox(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                             const QString &text, QMessageBox::StandardButtons buttons)
{
    auto *box = new QMessageBox(icon, PlainText::forWindowTitle(title), text, buttons, parent);
    box->setTextFormat(Qt::PlainText);
    // Without this, each box opened and closed would stay alive as a child of its parent until the
    // parent goes, or for good when parent is null.
    box->setAttribute(Qt::WA_DeleteOnClose);
    return box;
}

void showMessage(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    plainMessageBox(parent, icon, title, text, QMessageBox::Ok)->open();
}

} // namespace

void showErrorMessage(QWidget *parent, const QString &title, const QString &text)
{
    showMessage(parent, QMessageBox::Critical, title, text);
}

void showInformationMessage(QWidget *parent, const QString &title, const QString &text)
{
    showMessage(parent, QMessageBox::Information, title, text);
}

void askYesNo(QWidget *parent, const QString &title, const QString &text,
              std::function<void()> onYes)
{
    QMessageBox *box = plainMessageBox(parent, QMessageBox::Question, title, text,
                                       QMessageBox::Yes | QMessageBox::No);
    // The box is the connection's context, so the connection and the captured onYes go with the
    // box when it deletes itself; any button but Yes runs nothing.
    QObject::connect(box, &QMessageBox::buttonClicked, box,
                     [box, onYes = std::move(onYes)](QAbstractButton *button) {
                         if (box->standardButton(button) == QMessageBox::Yes)
                             onYes();
                     });
    box->open();
}
