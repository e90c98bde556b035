// What the dialogs have in common: their one instance, their window flags and their buttons.
#pragma once

#include "Layerdesk/Shell/MainWindow.h"

#include <QPointer>

class QDialog;
class QDialogButtonBox;
class QVBoxLayout;

namespace zoQ {

// Built at the first call, as a child of the main window, with which it is destroyed.
template <class T>
T* sharedInstance()
{
    static QPointer<T> instance;
    if (!instance)
        instance = new T(MainWindow::get());
    return instance;
}

// Keeps the style from adding margins of its own around buttons that a style sheet draws.
void layOutByWidgetRect(std::initializer_list<QWidget*> buttons);

// For dialogs that are built in code: the widget's layout, whose rows gather at the top.
QVBoxLayout* createColumn(QWidget* widget);

// OK and Cancel, which accept and reject the dialog.
QDialogButtonBox* createOkCancelBox(QDialog* dialog);

} // namespace zoQ
