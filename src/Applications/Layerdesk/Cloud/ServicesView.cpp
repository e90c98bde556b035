/*
 * Shows a web page in a modal dialog and treats the first move to another web address as the
 * user's choice. showServiceMaterials connects to urlChanged before it loads the page, then blocks
 * in exec until the user closes the dialog or the handler passes the new address to the desktop
 * and accepts.
 */
#include "Layerdesk/Cloud/ServicesView.h"

#include "Layerdesk/Shell/MainWindow.h"
#include "ui_ServicesView.h"

#include <QDesktopServices>

namespace zoQ {
namespace {

// Loads into itself what a page wants in a new window.
class WebView : public QWebView {
public:
    using QWebView::QWebView;

protected:
    // Keeps links that ask for a new window in this view, so that they too arrive at the
    // urlChanged handler.
    QWebView* createWindow(QWebPage::WebWindowType) override { return this; }
};

// A remote page must not get the desktop to open local files, or to start other programs.
bool isWebAddress(const QUrl& url)
{
    return url.scheme() == "http" || url.scheme() == "https";
}

} // namespace

ServicesView::ServicesView(QWidget* parent)
    : DraggableDialog(parent), m_ui(std::make_unique<Ui_ServicesView>())
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_ui->setupUi(this);
    m_ui->frame->hide();
    setTitleWidget(m_ui->frame);

    delete m_ui->webView;
    // Stored in the form's own pointer, so that webView() returns the replacement and not the
    // deleted widget.
    m_ui->webView = new WebView(this);
    m_ui->webView->setObjectName("webView");
    m_ui->mainLayout->addWidget(m_ui->webView);
    adjustSize();
    QWebSettings::globalSettings()->setAttribute(QWebSettings::JavascriptCanAccessClipboard, true);
}

ServicesView::~ServicesView() = default;

QWebView* ServicesView::webView() const
{
    return m_ui->webView;
}

bool showServiceMaterials(QString url)
{
    auto* view = new ServicesView(MainWindow::get());
    const QUrl requested(url, QUrl::TolerantMode);
    QObject::connect(view->webView(), &QWebView::urlChanged, view, [=](const QUrl& reported) {
        // Loading the page reports the requested address too, which must not count as leaving. The
        // comparison ignores nothing: even another fragment counts as a new address.
        if (!isWebAddress(reported) || reported.matches(requested, QUrl::None))
            return;
        // Disconnected first, so that a further change of address cannot open a second browser
        // page.
        view->webView()->disconnect(view);
        QDesktopServices::openUrl(reported);
        view->done(QDialog::Accepted);
    });
    view->webView()->load(requested);

    const int result = view->exec();
    // WA_DeleteOnClose has exec delete the dialog before it returns, so the view must not be used
    // from here on.
    MainWindow::get()->setFocus(Qt::OtherFocusReason);
    return result == QDialog::Accepted;
}

hyString::CString setServiceBureauAuthorization(QString user, QString password)
{
    // For user "ab" and password "cd" this encodes "ab:cd" as "YWI6Y2Q=". The scheme word "Basic"
    // is not included.
    return QString(user + ':' + password).toUtf8().toBase64().toStdString();
}

} // namespace zoQ
