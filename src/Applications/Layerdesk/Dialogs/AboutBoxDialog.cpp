#include "Layerdesk/Dialogs/AboutBoxDialog.h"

#include "Layerdesk/Dialogs/Frame.h"
#include "Layerdesk/Dialogs/Pages.h"
#include "Layerdesk/Dialogs/VersionRows.h"
#include "Panes/Application.h"
#include "Panes/Translator.h"
#include "ui_AboutBoxDialog.h"

namespace zoQ {

AboutBoxDialog* AboutBoxDialog::get()
{
    return sharedInstance<AboutBoxDialog>();
}

AboutBoxDialog::AboutBoxDialog(QWidget* parent)
    : DraggableDialog(parent), m_ui(std::make_unique<Ui_AboutBoxDialog>())
{
    m_ui->setupUi(this);
    // The title comes through the menu entry's text.
    setWindowTitle(titleOf(windowTitle()));
    setWindowFlag(Qt::FramelessWindowHint);
    fillVersionRows(m_ui->buildlabel, m_ui->commitlabel);
    m_ui->textEdit->setSource(findPage(application().language(), "about_mac.html"));
}

AboutBoxDialog::~AboutBoxDialog() = default;

} // namespace zoQ
