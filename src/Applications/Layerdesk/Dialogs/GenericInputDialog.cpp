#include "Layerdesk/Dialogs/GenericInputDialog.h"

#include "Layerdesk/Dialogs/Frame.h"
#include "Panes/Application.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

namespace zoQ {
namespace {

constexpr int kMinWidth = 400;

struct Entry {
    QLabel* label = nullptr; // null where the widget has a text of its own
    QWidget* widget = nullptr;
    std::function<hy::Reference<zoPLST::Item>()> read;
};

QComboBox* createComboBox(const zoPLST::ConstValue& options, const std::string& initial)
{
    auto* box = new QComboBox;
    for (size_t i = 0; i < options.size(); ++i) {
        box->addItem(asQString(options[i].asString()));
        if (options[i].asString() == initial)
            box->setCurrentIndex(box->count() - 1);
    }
    return box;
}

// Without a widget for a field of an unknown type.
Entry createEntry(const zoPLST::ConstValue& field)
{
    const std::string type = field["type"].asString();
    const QString label = asQString(field["label"].asString());
    if (type == "LineEditBox") {
        auto* edit = new QLineEdit(asQString(field["default"].asString()));
        return {new QLabel(label), edit,
                [edit] { return zoPLST::toItem(asCString(edit->text())); }};
    }
    if (type == "ComboBox") {
        QComboBox* box = createComboBox(field["options"], field["default"].asString());
        return {new QLabel(label), box,
                [box] { return zoPLST::toItem(asCString(box->currentText())); }};
    }
    if (type == "CheckBox") {
        auto* box = new QCheckBox(label);
        box->setChecked(field["default"].asBool());
        return {nullptr, box, [box] { return zoPLST::toItem(box->isChecked()); }};
    }
    return {};
}

QHBoxLayout* createRow(const Entry& entry)
{
    auto* row = new QHBoxLayout;
    if (entry.label)
        row->addWidget(entry.label);
    row->addWidget(entry.widget);
    return row;
}

} // namespace

GenericInputDialog::GenericInputDialog(QWidget* parent, hy::Reference<zoPLST::Array> fields)
    : QDialog(parent), m_result(hy::make<zoPLST::Dictionary>())
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setMinimumWidth(kMinWidth);

    auto* form = new QWidget;
    QVBoxLayout* rows = createColumn(form);
    const zoPLST::ConstValue list = fields;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string id = list[i]["id"].asString();
        const Entry entry = m_readers.count(id) ? Entry() : createEntry(list[i]);
        if (!entry.widget)
            continue;
        entry.widget->setObjectName(asQString(id));
        rows->addLayout(createRow(entry));
        m_readers[id] = entry.read;
    }

    auto* scrollArea = new QScrollArea;
    scrollArea->setWidget(form);
    auto* column = new QVBoxLayout(this);
    column->addWidget(scrollArea);
    column->addWidget(createOkCancelBox(this));
}

void GenericInputDialog::accept()
{
    QDialog::accept();
    for (const auto& [id, read] : m_readers)
        m_result->insert(id, read());
}

hy::Reference<zoPLST::Dictionary> showInputDialog(hy::Reference<zoPLST::Array> fields)
{
    GenericInputDialog dialog(MainWindow::get(), std::move(fields));
    if (application().executeDialog(&dialog) != QDialog::Accepted)
        return nullptr;
    return dialog.values();
}

} // namespace zoQ
