#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Enter (Return, or Enter on the keypad) in a field runs an action, and the
// field takes the key: it goes no further. A dialog would otherwise press
// its default button with the same key, and a message box the action has
// just opened over the dialog is such a button's dialog too, closed before
// it could be read.
class EnterKeyAction : public QObject
{
    Q_OBJECT

public:
    // Lives as long as the field.
    EnterKeyAction(QWidget *field, std::function<void()> action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_action;
};
