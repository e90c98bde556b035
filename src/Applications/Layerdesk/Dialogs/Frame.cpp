#include "Layerdesk/Dialogs/Frame.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace zoQ {

void layOutByWidgetRect(std::initializer_list<QWidget*> buttons)
{
    for (QWidget* button : buttons)
        button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
}

QVBoxLayout* createColumn(QWidget* widget)
{
    auto* column = new QVBoxLayout(widget);
    column->setAlignment(Qt::AlignTop);
    column->setSpacing(10);
    column->setContentsMargins(5, 5, 5, 5);
    return column;
}

QDialogButtonBox* createOkCancelBox(QDialog* dialog)
{
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

} // namespace zoQ
