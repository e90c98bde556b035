// Asks for consent to the terms of use. Reject only turns to a page that offers Back and Quit; the
// caller stores the answer.
#pragma once

#include "Layerdesk/Dialogs/DraggableDialog.h"

#include <memory>

class Ui_EULADialog;

namespace zoQ {

class EULADialog : public DraggableDialog {
    Q_OBJECT

public:
    static EULADialog* get();

    explicit EULADialog(QWidget* parent);
    ~EULADialog() override;

public Q_SLOTS:
    void onRejected();
    void onBack();

private:
    enum class Page { Terms, Rejection };

    void showPage(Page page);

    std::unique_ptr<Ui_EULADialog> m_ui;
};

} // namespace zoQ
