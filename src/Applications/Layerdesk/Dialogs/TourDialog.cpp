#include "Layerdesk/Dialogs/TourDialog.h"

#include "Layerdesk/Dialogs/Frame.h"
#include "Layerdesk/Dialogs/Pages.h"
#include "Layerdesk/Dialogs/RegistryFunction.h"
#include "Panes/Application.h"
#include "ui_TourDialog.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QWebFrame>

namespace zoQ {

TourDialog* TourDialog::get()
{
    return sharedInstance<TourDialog>();
}

TourDialog::TourDialog(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui_TourDialog>())
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);

    QWebPage* page = m_ui->webView->page();
    page->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
    for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical})
        page->mainFrame()->setScrollBarPolicy(orientation, Qt::ScrollBarAlwaysOff);

    connect(page->mainFrame(), &QWebFrame::javaScriptWindowObjectCleared, this,
            &TourDialog::setJSHandler);
    connect(page, &QWebPage::linkClicked, this, &TourDialog::linkIsClicked);
    connect(m_ui->webView, &QWebView::loadFinished, this, &TourDialog::loadFinished);
    // It gets its size once there is something to show.
    resize(0, 0);
}

// The view outlives this part of the dialog, and reports the end of a load that it gives up.
TourDialog::~TourDialog()
{
    m_ui->webView->disconnect(this);
}

void TourDialog::onCloseClicked()
{
    close();
}

void TourDialog::linkIsClicked(const QUrl& url)
{
    close();
    QDesktopServices::openUrl(url);
}

void TourDialog::setJSHandler()
{
    m_ui->webView->page()->mainFrame()->addToJavaScriptWindowObject("jsHandler", this);
}

void TourDialog::loadFinished(bool ok)
{
    tellPageThePrinter();
    adjustSize();
    centerOverParent();
    // Only the page can close the tour. Hiding sends no close event, so it is offered again.
    if (!ok)
        hide();
}

void TourDialog::tellPageThePrinter()
{
    const Context context(application(), ContextMode::Passive);
    const auto manufacturer = RegistryFunction("zo.printerManufacturer").ask<QString>();
    if (manufacturer && manufacturer->contains("Brindle 3D")) {
        m_ui->webView->page()->mainFrame()->evaluateJavaScript(
            QString(" onSetPrinter('%1') ").arg("brindle"));
    }
}

void TourDialog::centerOverParent()
{
    if (parentWidget())
        move(parentWidget()->geometry().center() - QPoint(width() / 2, height() / 2));
}

void TourDialog::showEvent(QShowEvent*)
{
    {
        // The end of an earlier load that is still under way is no failure of this one.
        const QSignalBlocker blocker(m_ui->webView);
        m_ui->webView->stop();
    }
    m_ui->webView->load(findPageInAnyRegion(application().language(), "Onboarding/slider.html"));
}

void TourDialog::closeEvent(QCloseEvent* event)
{
    application().getSessionProperties().getPty<BoolPty>("zo.halyard.showTour").set(false);
    QDialog::closeEvent(event);
}

void TourDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        event->accept();
    else
        QDialog::keyPressEvent(event);
}

} // namespace zoQ
