#include "Layerdesk/Dialogs/EULADialog.h"

#include "Layerdesk/Dialogs/Frame.h"
#include "Layerdesk/Dialogs/Pages.h"
#include "Layerdesk/Dialogs/VersionRows.h"
#include "Panes/Application.h"
#include "ui_EULADialog.h"

namespace zoQ {

EULADialog* EULADialog::get()
{
    return sharedInstance<EULADialog>();
}

EULADialog::EULADialog(QWidget* parent)
    : DraggableDialog(parent), m_ui(std::make_unique<Ui_EULADialog>())
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::FramelessWindowHint);
    m_ui->horizontalLayoutButtons->setAlignment(Qt::AlignRight);
    layOutByWidgetRect({m_ui->pushButtonAccept, m_ui->pushButtonBack, m_ui->pushButtonReject,
                        m_ui->pushButtonQuit});
    fillVersionRows(m_ui->buildlabel, m_ui->commitlabel);
    m_ui->textEdit->setSource(findPageInAnyRegion(application().language(), "eula.html"));
    showPage(Page::Terms);
}

EULADialog::~EULADialog() = default;

void EULADialog::onRejected()
{
    showPage(Page::Rejection);
}

void EULADialog::onBack()
{
    showPage(Page::Terms);
    m_ui->textEdit->moveCursor(QTextCursor::Start);
}

void EULADialog::showPage(Page page)
{
    using Widgets = std::initializer_list<QWidget*>;
    for (QWidget* widget : Widgets{m_ui->textEdit, m_ui->pushButtonAccept, m_ui->pushButtonReject})
        widget->setVisible(page == Page::Terms);
    for (QWidget* widget : Widgets{m_ui->labelRejectTitle, m_ui->labelRejectMsg,
                                   m_ui->pushButtonBack, m_ui->pushButtonQuit})
        widget->setVisible(page == Page::Rejection);
    for (QWidget* line : {m_ui->lineTop, m_ui->lineBottom})
        line->setStyleSheet(page == Page::Terms ? "color: #cfcfcf;" : "color: red;");
    adjustSize();
}

} // namespace zoQ
