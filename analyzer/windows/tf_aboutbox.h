#pragma once

#include <QDialog>

namespace Ui {
class TF_AboutBox;
}

// The About window: the product title, its version and the date of the
// program file.
class TF_AboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit TF_AboutBox(QWidget *parent = nullptr);
    ~TF_AboutBox() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui::TF_AboutBox *m_ui;
};
