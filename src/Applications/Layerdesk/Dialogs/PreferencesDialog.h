// The user's settings: import, the server's address, display units and the direction of zooming.
// They are loaded at every showing and stored by OK.
#pragma once

#include "Layerdesk/Dialogs/DraggableDialog.h"

#include <QMap>

#include <memory>

class QAbstractButton;
class QComboBox;
class QLayout;
class Ui_PreferencesDialog;

namespace zoPLST {
class ConstValue;
}

namespace zoQ {

class PreferencesDialog : public DraggableDialog {
    Q_OBJECT

public:
    static PreferencesDialog* get();

    explicit PreferencesDialog(QWidget* parent);
    ~PreferencesDialog() override;

    void accept() override;

public Q_SLOTS:
    void onPageFile();
    void onPagePrint();
    void onPageUnits();
    void onPageView();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showPage(QAbstractButton* button, QWidget* page);
    void addUnits();
    QLayout* createUnitRow(const zoPLST::ConstValue& entity);
    void loadProperty(const std::string& name);
    void storeImportSettings();
    void storeZoomSense();
    void storeServerAddress();
    void storeUnits();

    std::unique_ptr<Ui_PreferencesDialog> m_ui;
    QMap<QString, QComboBox*> m_unitCombos; // by the name of the session property
};

} // namespace zoQ
