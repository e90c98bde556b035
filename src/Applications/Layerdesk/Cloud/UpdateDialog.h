// Shows how far an update has come. None of its operations shows the dialog itself.
#pragma once

#include "Layerdesk/Dialogs/DraggableDialog.h"

#include <memory>

class Ui_UpdateDialog;

namespace zoQ {

class UpdateDialog : public DraggableDialog {
    Q_OBJECT

public:
    static UpdateDialog* get();

    explicit UpdateDialog(QWidget* parent);
    ~UpdateDialog() override;

    void onUpdateCheckStarted();
    void onUpdateCheckComplete(bool newer);
    void onUpdateCheckFailed();
    void onUpdateProgress(int done, int total);

public Q_SLOTS:
    void onDownload();

Q_SIGNALS:
    void sigDownload();

protected:
    // These load and store "zo.halyard.autoCheckUpdate".
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showOnly(const QWidgetList& widgets);

    std::unique_ptr<Ui_UpdateDialog> m_ui;
};

} // namespace zoQ
