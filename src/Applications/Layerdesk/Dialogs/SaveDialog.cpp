#include "Layerdesk/Dialogs/SaveDialog.h"

#include "Layerdesk/Dialogs/Frame.h"
#include "Panes/Application.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>

namespace zoQ {

SaveDialog* SaveDialog::get()
{
    return sharedInstance<SaveDialog>();
}

SaveDialog::SaveDialog(QWidget* parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* row = new QHBoxLayout;
    row->addWidget(
        new QLabel(tr("The project is not saved. If you continue you will lose\nyour changes.")));

    QVBoxLayout* column = createColumn(this);
    column->addLayout(row);
    column->addWidget(createOkCancelBox(this));
}

bool saveDialog()
{
    return application().executeDialog(SaveDialog::get()) == QDialog::Accepted;
}

} // namespace zoQ
