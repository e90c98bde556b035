#include "Layerdesk/Dialogs/VersionRows.h"

#include "Panes/Application.h"

#include <QLabel>

void zoQ::fillVersionRows(QLabel* buildNumber, QLabel* commit)
{
    const auto function = findFunction(application(), "getVersionInfo");
    const zoPLST::ConstValue info = function ? function->call().invoke() : zoPLST::ConstValue();
    const auto number = info["buildNo"];
    buildNumber->setText(zoPLST::asDouble(number.item()) ? QString::number(number.asInt()) : "");
    commit->setText(asQString(info["commitID"].asIString()));
}
