// Warns that going on loses the unsaved changes.
#pragma once

#include <QDialog>

namespace zoQ {

class SaveDialog : public QDialog {
    Q_OBJECT

public:
    static SaveDialog* get();

    explicit SaveDialog(QWidget* parent);
};

// Runs the dialog. True when the user wants to go on.
bool saveDialog();

} // namespace zoQ
