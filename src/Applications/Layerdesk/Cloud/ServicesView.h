// Shows the materials page of a print service until the user follows a link away from it.
#pragma once

#include "Keel/String.h"
#include "Layerdesk/Dialogs/DraggableDialog.h"

#include <memory>

class QWebView;
class Ui_ServicesView;

namespace zoQ {

// Deletes itself when it closes.
class ServicesView : public DraggableDialog {
    Q_OBJECT

public:
    explicit ServicesView(QWidget* parent);
    ~ServicesView() override;

    QWebView* webView() const;

private:
    std::unique_ptr<Ui_ServicesView> m_ui;
};

// Runs the view. True when the page went on to another web address, which is then opened in the
// system's browser.
bool showServiceMaterials(QString url);

// The credentials of an HTTP basic authorization. Nothing is kept.
hyString::CString setServiceBureauAuthorization(QString user, QString password);

} // namespace zoQ
