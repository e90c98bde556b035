/*
 * Shows one image of a folder at a time, centred and scaled to the widget. setFolder lists the
 * files and selects the first, showLayer loads the chosen one from disk, and paintEvent draws the
 * image held in memory.
 */
#include "Layerdesk/Shell/LayerPreview.h"

#include <QCollator>
#include <QDir>
#include <QPainter>

#include <algorithm>

namespace zoQ {

LayerPreview::LayerPreview(QWidget* parent) : QWidget(parent)
{
    setObjectName("LayerPreview");
    setMinimumHeight(160);
}

void LayerPreview::setFolder(const QString& folder)
{
    m_images.clear();
    if (!folder.isEmpty()) {
        const QDir layers(folder);
        m_images = layers.entryList({"*.png"}, QDir::Files);
        QCollator order;
        order.setNumericMode(true);
        // Numeric order puts layer2.png before layer10.png, which plain text order would reverse.
        std::sort(m_images.begin(), m_images.end(), order);
        for (QString& name : m_images)
            name = layers.filePath(name);
    }
    showLayer(layerCount() > 0 ? 0 : -1);
}

void LayerPreview::showLayer(int index)
{
    // With 5 images, 9 becomes 4 and -3 becomes -1, which means no layer. Without images both
    // bounds are -1.
    m_layer = std::clamp(index, -1, layerCount() - 1);
    m_image = m_layer >= 0 ? QImage(m_images[m_layer]) : QImage();
    update();
}

void LayerPreview::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(40, 42, 46));
    if (m_image.isNull())
        return;
    const QImage scaled = m_image.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawImage((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
}

} // namespace zoQ
