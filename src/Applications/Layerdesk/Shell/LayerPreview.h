// The layers of a finished job, one at a time: the extruded paths of a G-code file, drawn from
// above, or the images of a resin printer's layer folder.
#pragma once

#include <QImage>
#include <QLineF>
#include <QWidget>

#include <vector>

namespace zoQ {

// A G-code file's extrusions, by height. Travel moves and retractions are left out.
struct ToolpathLayers {
    struct Layer {
        double z = 0;                   // mm
        std::vector<QLineF> extrusions; // mm
    };
    std::vector<Layer> layers;
    QRectF bounds; // of all extrusions, mm
};

ToolpathLayers readToolpathLayers(const QString& gcodePath);

class LayerPreview : public QWidget {
    Q_OBJECT
public:
    explicit LayerPreview(QWidget* parent = nullptr);

    // A G-code file or a folder of layer images; an empty path shows nothing.
    void setJob(const QString& output, bool isResin);
    int layerCount() const;
    void showLayer(int index);
    QSize sizeHint() const override { return {260, 200}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_isResin = false;
    ToolpathLayers m_toolpaths;
    QStringList m_images;
    QImage m_image;
    int m_layer = -1;
};

} // namespace zoQ
