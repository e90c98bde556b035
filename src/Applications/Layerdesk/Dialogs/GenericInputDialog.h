// A form that a script describes. Each field is a dictionary of "type" ("LineEditBox", "ComboBox"
// or "CheckBox"), "id", "label", "default" and, for a combo box, "options".
#pragma once

#include "Trellis/PropertyList/Value.h"

#include <QDialog>

#include <functional>
#include <map>

namespace zoQ {

class GenericInputDialog : public QDialog {
    Q_OBJECT

public:
    // Of several fields with one id, the first counts.
    GenericInputDialog(QWidget* parent, hy::Reference<zoPLST::Array> fields);

    // The entered values by field id; empty until the dialog is accepted.
    const hy::Reference<zoPLST::Dictionary>& values() const { return m_result; }

public Q_SLOTS:
    void accept() override;

private:
    using ValueReader = std::function<hy::Reference<zoPLST::Item>()>;

    std::map<std::string, ValueReader> m_readers;
    hy::Reference<zoPLST::Dictionary> m_result;
};

// Runs the form. Null when it is cancelled.
hy::Reference<zoPLST::Dictionary> showInputDialog(hy::Reference<zoPLST::Array> fields);

} // namespace zoQ
