#include "components/focushighlight.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPalette>
#include <QWidget>

namespace {

// A combo box without a text field draws its face with the button colour.
void paintBackground(QWidget &control, const QColor &colour)
{
    QPalette palette = control.palette();
    palette.setColor(QPalette::Base, colour);
    if (const auto *combo = qobject_cast<const QComboBox *>(&control);
        combo && !combo->isEditable())
        palette.setColor(QPalette::Button, colour);
    control.setPalette(palette);
}

} // namespace

FocusHighlight::FocusHighlight(QObject *parent)
    : QObject(parent)
{ }

void FocusHighlight::watch(QWidget *control)
{
    control->installEventFilter(this);
}

bool FocusHighlight::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        if (auto *control = qobject_cast<QWidget *>(watched)) {
            if (event->type() == QEvent::FocusIn) {
                paintBackground(*control, colour());
            } else {
                // The colours the control has from its window and style.
                control->setPalette(QPalette());
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
