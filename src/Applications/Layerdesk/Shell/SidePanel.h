// The plain side panel: the printer, the meshes with their defects, the commands of the plate, the
// job with its estimates and layers. Each command is a registry function of the scripts, the same
// that `zo.prepare` builds on.
#pragma once

#include "Keel/Signal.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSlider;
class QDoubleSpinBox;

namespace zoQ {

class Application;
class LayerPreview;
class PlateView;
class ToolpathPreview;

class SidePanel : public QWidget {
    Q_OBJECT
public:
    // The view shows the layer that the panel's slider names.
    SidePanel(Application& application, PlateView& view, QWidget* parent);

    // Reads the state of the scripts anew.
    void refresh();

    // The least height at which every row shows whole. The scroller gives the panel the height
    // that it has, and scrolls only below this; at the rows' preferred heights, a resin job's
    // layers would push the job's commands out of sight.
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void refreshed();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildRows();
    // Runs a panel function of the scripts as one command; false after an error.
    bool run(const char* function, const std::function<void()>& call);
    void runSimple(const char* function);
    void onSelectionChanged();
    void onPrinterChosen(int index);
    void onDocumentChanged();
    void showJob(bool hasJob, const QString& output, bool isResin);
    void showLayer(int layer);

    Application& m_application;
    PlateView& m_view;
    QComboBox* m_printer;
    QLabel* m_setup;
    QListWidget* m_meshes;
    QComboBox* m_supportKind;
    QDoubleSpinBox* m_scale;
    QLabel* m_estimates;
    LayerPreview* m_layers;
    QSlider* m_layerSlider;
    QLabel* m_layerLabel;
    QCheckBox* m_showToolpaths;
    QPushButton* m_saveJob;
    QString m_jobOutput;
    std::shared_ptr<const ToolpathPreview> m_toolpaths; // of the job, if it is a filament job's
    double m_resinLayerHeight = 0;                      // cm; 0 for a filament job
    bool m_refreshing = false;
    bool m_changed = false;
    hyRTB::SignalClient m_client;
};

} // namespace zoQ
