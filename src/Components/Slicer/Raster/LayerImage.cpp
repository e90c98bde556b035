#include "Slicer/Raster/LayerImage.h"

#include "Raster/ScanLineWriter.h"
#include "Slicer/Raster/RasterizeSlice.h"

#include <algorithm>
#include <array>

namespace zoSLC {
namespace {

constexpr int kSmoothSamples = 4; // along each side of a pixel
constexpr double kExposureExponent = 0.5;

// Grey levels, by the number of a pixel's samples that are covered.
using Levels = std::array<uint8_t, kSmoothSamples * kSmoothSamples + 1>;

Levels levelsFor(int sampleCount, bool variableExposure)
{
    Levels levels{};
    for (int covered = 1; covered <= sampleCount; ++covered) {
        const double share = double(covered) / sampleCount;
        levels[covered] =
            uint8_t(255 * (variableExposure ? std::pow(share, kExposureExponent) : share));
    }
    return levels;
}

} // namespace

// Takes the spans of a grid with `samples` lines and columns to a pixel, and adds up how many
// samples of each pixel they cover. Only the two ends of a span cost anything.
class LayerImage::Painter {
public:
    Painter(LayerImage& image, int samples, bool variableExposure)
        : m_image(image), m_samples(samples),
          m_levels(levelsFor(samples * samples, variableExposure))
    {}

    void addSpan(int sampleLine, int first, int last);
    void finishLine();

private:
    // From this column on, so many more of a pixel's samples are covered.
    struct Step {
        int column;
        int change;
    };

    void addEdge(int64_t sampleColumn, int sign);

    LayerImage& m_image;
    int m_samples;
    Levels m_levels;
    int m_line = 0;
    int m_sampleLine = 0;
    int64_t m_coveredUpTo = 0; // on that sample line; spans may share a column
    std::vector<Step> m_steps;
};

void LayerImage::Painter::addSpan(int sampleLine, int first, int last)
{
    if (sampleLine != m_sampleLine) {
        if (sampleLine < 0 || sampleLine / m_samples >= m_image.m_height)
            return;
        if (sampleLine / m_samples != m_line)
            finishLine();
        m_line = sampleLine / m_samples;
        m_sampleLine = sampleLine;
        m_coveredUpTo = 0;
    }

    const int64_t begin = std::max<int64_t>(first, m_coveredUpTo);
    const int64_t end = std::min<int64_t>(last + 1, int64_t(m_image.m_width) * m_samples);
    if (begin < end) {
        addEdge(begin, +1);
        addEdge(end, -1);
        m_coveredUpTo = end;
    }
}

void LayerImage::Painter::addEdge(int64_t sampleColumn, int sign)
{
    const int column = int(sampleColumn / m_samples);
    const int samplesBefore = int(sampleColumn % m_samples);
    m_steps.push_back({column, sign * (m_samples - samplesBefore)});
    if (samplesBefore > 0)
        m_steps.push_back({column + 1, sign * samplesBefore});
}

void LayerImage::Painter::finishLine()
{
    std::sort(m_steps.begin(), m_steps.end(), [](Step a, Step b) { return a.column < b.column; });
    int covered = 0;
    int column = 0;
    for (const Step& step : m_steps) {
        if (step.column > column && covered > 0)
            m_image.m_runs.push_back({m_line, column, step.column - column, m_levels[covered]});
        column = step.column;
        covered += step.change;
    }
    m_steps.clear();
}

LayerImage::LayerImage(const PathNode* root, const LayerSettings& settings)
    : m_width(settings.width), m_height(settings.height)
{
    const int samples = settings.smoothEdges ? kSmoothSamples : 1;
    // Centres each pixel's block of samples on the pixel.
    const double shift = (1.0 - samples) * settings.pixelSize / (2.0 * samples);

    Painter painter(*this, samples, settings.variableExposure);
    RasterizeSlice(root, settings.origin + hyLinear::Vector(shift, shift, 0.0),
                   settings.pixelSize / float(samples),
                   [&](int line, int first, int last) { painter.addSpan(line, first, last); })
        .rasterize();
    painter.finishLine();
}

hyUtil::Error LayerImage::writePng(hyOS::IOStream& stream) const
{
    hyImage::ScanLineWriter writer(stream, {m_width, m_height, 1, 8, m_width, m_height, false});
    std::vector<uint8_t> row(m_width);
    auto run = m_runs.begin();
    for (int line = 0; line < m_height; ++line) {
        std::fill(row.begin(), row.end(), 0);
        for (; run != m_runs.end() && run->line == line; ++run)
            std::fill_n(row.begin() + run->firstColumn, run->length, run->level);
        if (hyUtil::Error error = writer.write(row.data()))
            return error;
    }
    return writer.finish();
}

} // namespace zoSLC
