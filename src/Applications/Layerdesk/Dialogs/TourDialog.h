// The tour for new users: a local web page, which reaches this object as `jsHandler`. Closing it
// switches "zo.halyard.showTour" off.
#pragma once

#include <QDialog>

#include <memory>

class Ui_TourDialog;

namespace zoQ {

class TourDialog : public QDialog {
    Q_OBJECT

public:
    static TourDialog* get();

    explicit TourDialog(QWidget* parent);
    ~TourDialog() override;

    Q_INVOKABLE void onCloseClicked();

public Q_SLOTS:
    void linkIsClicked(const QUrl& url);
    void setJSHandler();
    void loadFinished(bool ok);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void tellPageThePrinter();
    void centerOverParent();

    std::unique_ptr<Ui_TourDialog> m_ui;
};

} // namespace zoQ
