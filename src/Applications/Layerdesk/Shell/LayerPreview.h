// The layers of a resin job, one at a time: the images of its layer folder. A filament job's
// layers are shown in the 3-D view.
#pragma once

#include <QImage>
#include <QWidget>

namespace zoQ {

class LayerPreview : public QWidget {
    Q_OBJECT
public:
    explicit LayerPreview(QWidget* parent = nullptr);

    // A folder of layer images; an empty path shows nothing.
    void setFolder(const QString& folder);
    int layerCount() const { return int(m_images.size()); }
    void showLayer(int index);
    QSize sizeHint() const override { return {260, 200}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList m_images;
    QImage m_image;
    int m_layer = -1;
};

} // namespace zoQ
