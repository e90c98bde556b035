#include "Layerdesk/Cloud/UpdateDialog.h"

#include "Layerdesk/Dialogs/Frame.h"
#include "Panes/Application.h"
#include "ui_UpdateDialog.h"

namespace zoQ {
namespace {

BoolPty& autoCheck()
{
    return application().getSessionProperties().getPty<BoolPty>("zo.halyard.autoCheckUpdate");
}

} // namespace

UpdateDialog* UpdateDialog::get()
{
    return sharedInstance<UpdateDialog>();
}

UpdateDialog::UpdateDialog(QWidget* parent)
    : DraggableDialog(parent), m_ui(std::make_unique<Ui_UpdateDialog>())
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::FramelessWindowHint);
    m_ui->horizontalLayoutButtons->setAlignment(Qt::AlignRight);
    layOutByWidgetRect({m_ui->pushButtonDownload, m_ui->pushButtonCancel, m_ui->pushButtonOK});
}

UpdateDialog::~UpdateDialog() = default;

void UpdateDialog::onUpdateCheckStarted()
{
    showOnly({m_ui->labelPleaseWait, m_ui->checkBoxCheckUpdates, m_ui->progressBar,
              m_ui->pushButtonCancel});
}

void UpdateDialog::onUpdateCheckComplete(bool newer)
{
    if (newer) {
        showOnly({m_ui->labelNewVersionAvailable, m_ui->checkBoxCheckUpdates,
                  m_ui->pushButtonDownload, m_ui->pushButtonCancel});
    } else {
        showOnly({m_ui->labelHaveLatest, m_ui->checkBoxCheckUpdates, m_ui->pushButtonOK});
    }
}

void UpdateDialog::onUpdateCheckFailed()
{
    showOnly({m_ui->labelFailedToConnect, m_ui->pushButtonOK});
}

void UpdateDialog::onDownload()
{
    showOnly({m_ui->labelDownloading, m_ui->progressBar, m_ui->pushButtonOK});
    m_ui->progressBar->setValue(0);
    Q_EMIT sigDownload();
}

void UpdateDialog::onUpdateProgress(int done, int total)
{
    m_ui->progressBar->setMaximum(total);
    m_ui->progressBar->setValue(done);
}

void UpdateDialog::showOnly(const QWidgetList& widgets)
{
    for (QWidget* widget : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (widget != m_ui->label_2 && widget != m_ui->line)
            widget->setVisible(widgets.contains(widget));
    }
    adjustSize();
}

void UpdateDialog::showEvent(QShowEvent* event)
{
    m_ui->checkBoxCheckUpdates->setChecked(autoCheck().get());
    adjustSize();
    QDialog::showEvent(event);
}

void UpdateDialog::closeEvent(QCloseEvent* event)
{
    autoCheck().set(m_ui->checkBoxCheckUpdates->isChecked());
    QDialog::closeEvent(event);
}

} // namespace zoQ
