// The about box: the version rows above the credits.
#pragma once

#include "Layerdesk/Dialogs/DraggableDialog.h"

#include <memory>

class Ui_AboutBoxDialog;

namespace zoQ {

class AboutBoxDialog : public DraggableDialog {
    Q_OBJECT

public:
    static AboutBoxDialog* get();

    explicit AboutBoxDialog(QWidget* parent);
    ~AboutBoxDialog() override;

private:
    std::unique_ptr<Ui_AboutBoxDialog> m_ui;
};

} // namespace zoQ
