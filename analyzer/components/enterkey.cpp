/*
 * Filters the events of one field: a press of Return or keypad Enter runs the stored action and is
 * consumed, and every other event passes on.
 */
#include "components/enterkey.h"

#include <QKeyEvent>
#include <QWidget>

EnterKeyAction::EnterKeyAction(QWidget *field, std::function<void()> action)
    : QObject(field)
    , m_action(std::move(action))
{
    field->installEventFilter(this);
}

bool EnterKeyAction::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<const QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_action();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
