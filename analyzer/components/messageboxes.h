#pragma once

#include <QString>

#include <functional>

class QWidget;

// Message boxes of the analyzer's windows, shown modal to their window with
// open(), never with a nested event loop; each deletes itself when closed.
// Their texts show as they stand, never as markup.

// A refused input or a failed action: the error icon, and a title naming
// the action.
void showErrorMessage(QWidget *parent, const QString &title, const QString &text);

// An action that went well: the information icon.
void showInformationMessage(QWidget *parent, const QString &title, const QString &text);

// A question with Yes and No; onYes runs when Yes is chosen.
void askYesNo(QWidget *parent, const QString &title, const QString &text,
              std::function<void()> onYes);
