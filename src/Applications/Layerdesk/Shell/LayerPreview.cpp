#include "Layerdesk/Shell/LayerPreview.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace zoQ {
namespace {

constexpr double kSameHeight = 1e-4; // mm

// The value of a word ("X12.5") of a G-code line, if it has one.
bool wordValue(const QStringList& words, QChar letter, double& value)
{
    for (const QString& word : words) {
        if (word.size() > 1 && word[0].toUpper() == letter) {
            bool ok = false;
            const double number = word.mid(1).toDouble(&ok);
            if (ok) {
                value = number;
                return true;
            }
        }
    }
    return false;
}

} // namespace

ToolpathLayers readToolpathLayers(const QString& gcodePath)
{
    ToolpathLayers result;
    QFile file(gcodePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return result;
    QTextStream stream(&file);
    double x = 0, y = 0, z = 0, e = 0;
    bool relativeExtrusion = false;
    while (!stream.atEnd()) {
        QString line = stream.readLine();
        line = line.left(line.indexOf(';')).trimmed();
        if (line.isEmpty())
            continue;
        const QStringList words = line.split(' ', Qt::SkipEmptyParts);
        const QString command = words[0].toUpper();
        if (command == "M83") {
            relativeExtrusion = true;
        } else if (command == "M82") {
            relativeExtrusion = false;
        } else if (command == "G92") {
            wordValue(words, 'E', e);
        } else if (command == "G0" || command == "G1") {
            double nx = x, ny = y, nz = z, ne = relativeExtrusion ? 0 : e;
            wordValue(words, 'X', nx);
            wordValue(words, 'Y', ny);
            wordValue(words, 'Z', nz);
            const bool hasE = wordValue(words, 'E', ne);
            const double extruded = !hasE ? 0 : relativeExtrusion ? ne : ne - e;
            if (hasE && !relativeExtrusion)
                e = ne;
            const bool moves = nx != x || ny != y;
            if (extruded > 0 && moves) {
                if (result.layers.empty() || std::abs(result.layers.back().z - nz) > kSameHeight)
                    result.layers.push_back({nz, {}});
                result.layers.back().extrusions.emplace_back(x, y, nx, ny);
                const QRectF box = QRectF(QPointF(x, y), QPointF(nx, ny)).normalized();
                result.bounds = result.bounds.isNull() ? box : result.bounds.united(box);
            }
            x = nx;
            y = ny;
            z = nz;
        }
    }
    return result;
}

LayerPreview::LayerPreview(QWidget* parent) : QWidget(parent)
{
    setObjectName("LayerPreview");
    setMinimumHeight(160);
}

void LayerPreview::setJob(const QString& output, bool isResin)
{
    m_isResin = isResin;
    m_toolpaths = {};
    m_images.clear();
    m_image = {};
    m_layer = -1;
    if (!output.isEmpty() && isResin) {
        QDir folder(output);
        m_images = folder.entryList({"*.png"}, QDir::Files);
        QCollator order;
        order.setNumericMode(true);
        std::sort(m_images.begin(), m_images.end(), order);
        for (QString& name : m_images)
            name = folder.filePath(name);
    } else if (!output.isEmpty()) {
        m_toolpaths = readToolpathLayers(output);
    }
    showLayer(layerCount() > 0 ? 0 : -1);
}

int LayerPreview::layerCount() const
{
    return m_isResin ? int(m_images.size()) : int(m_toolpaths.layers.size());
}

void LayerPreview::showLayer(int index)
{
    m_layer = std::clamp(index, -1, layerCount() - 1);
    if (m_isResin)
        m_image = m_layer >= 0 ? QImage(m_images[m_layer]) : QImage();
    update();
}

void LayerPreview::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(40, 42, 46));
    if (m_layer < 0)
        return;
    if (m_isResin) {
        if (m_image.isNull())
            return;
        const QImage scaled = m_image.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawImage((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
        return;
    }
    // The whole print's extent fills the widget, so that layers keep their place as one steps.
    const QRectF box = m_toolpaths.bounds.adjusted(-1, -1, 1, 1);
    const double scale = std::min((width() - 8) / box.width(), (height() - 8) / box.height());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    painter.scale(scale, -scale);
    painter.translate(-box.center());
    const auto drawLayer = [&](int index, const QColor& colour) {
        painter.setPen(QPen(colour, 0));
        for (const QLineF& line : m_toolpaths.layers[index].extrusions)
            painter.drawLine(line);
    };
    if (m_layer > 0)
        drawLayer(m_layer - 1, QColor(90, 90, 100));
    drawLayer(m_layer, QColor(255, 170, 40));
}

} // namespace zoQ
