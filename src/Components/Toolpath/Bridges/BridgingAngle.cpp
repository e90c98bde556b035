/*
 * Scores bridging angles by laying parallel test lines over a fill area and adding up the gaps
 * they span between anchors, then keeps the angle with the highest total. A coarse sweep narrows
 * the range for a fine one, and both go through evalBridgingAngle, which gets its lines from
 * forEachCrossingLine. findCrossingLines walks the same lines but collects them instead of scoring
 * them.
 */
#include "Toolpath/Bridges/BridgingAngle.h"

#include "Keel/Linear/Scalar.h"
#include "Toolpath/Debug/Log.h"
#include "Toolpath/Geometry/Extent.h"
#include "Toolpath/Geometry/RegionGeometry.h"

using hyLinear::kPi;
using hyLinear::toDegrees;

namespace zoTLP {
namespace {

using Piece = PatternGrid::Piece;

void logAnchoredLine(const PatternGrid& grid, size_t index, const Piece& line,
                     const std::vector<Piece>& hits, const ToolpathGroup& fillArea)
{
    ToolpathGroup whole{grid.cut(line)};
    inheritMetadata(whole, fillArea);
    ToolpathGroup onAnchors;
    for (const Piece& hit : hits)
        onAnchors.push_back(grid.cut(hit));
    inheritMetadata(onAnchors, whole);
    beginLogLine("BRIDGING") << "line " << index << ": " << whole[0]
                             << " lineAnchors: " << onAnchors;
}

// Calls `use` with the grid and the parts on anchors of each test line that has two or more. The
// area and the anchors are cut from one grid, which turns clipping into a merge of two sorted
// lists.
template <class Use>
void forEachCrossingLine(double spacing, double angle, const ToolpathGroup& fillArea,
                         const ToolpathGroup& anchorGroup, const Use& use)
{
    const std::optional<PatternGrid> grid =
        bridgingFill(spacing, angle).layOutGrid(extentOf(fillArea));
    if (!grid)
        return;
    const std::vector<Piece> anchored = grid->piecesInside(anchorGroup);
    // Pieces are sorted by line, so two on one line are neighbours. Without such a pair no line
    // can span anything, and cutting the fill area is spared.
    const auto sameLine = [](const Piece& a, const Piece& b) { return a.line == b.line; };
    if (std::adjacent_find(anchored.begin(), anchored.end(), sameLine) == anchored.end())
        return;

    const std::vector<Piece> lines = grid->piecesInside(fillArea);
    std::vector<Piece> hits;
    auto next = anchored.begin();
    for (size_t index = 0; index < lines.size(); ++index) {
        const Piece& line = lines[index];
        // Skips anchors that end before this piece begins. The cursor is not moved past the hits
        // below, since an anchor can reach on into the next fill piece of the same line.
        while (next != anchored.end() &&
               std::tie(next->line, next->to) < std::tie(line.line, line.from))
            ++next;

        hits.clear();
        for (auto it = next; it != anchored.end() && sameLine(*it, line) && it->from < line.to;
             ++it) {
            // Clipped to the fill piece: for a piece from 0 to 10, anchors from -1 to 2 and from 8
            // to 12 become 0 to 2 and 8 to 10.
            const Piece hit{line.line, std::max(it->from, line.from), std::min(it->to, line.to)};
            if (hit.to - hit.from >= PatternGrid::kTouchLength)
                hits.push_back(hit);
        }
        if (hits.size() < 2)
            continue;
        if (isLogOn("BRIDGING", 3))
            logAnchoredLine(*grid, index, line, hits, fillArea);
        use(*grid, hits);
    }
}

struct AngleSweep {
    double first;
    double last;
    double step;
    double lineSpacing;
};

// Needs a step above zero to end. Only a score above the top so far wins, so ties keep the earlier
// angle, and if no angle scores above 0 the result is kNoBridgingAngle.
double bestAngleOf(const AngleSweep& sweep, double maxLength, const ToolpathGroup& fillArea,
                   const ToolpathGroup& anchorGroup)
{
    double best = kNoBridgingAngle;
    double topScore = 0;
    for (double angle = sweep.first; angle <= sweep.last; angle += sweep.step) {
        const double score =
            evalBridgingAngle(angle, sweep.lineSpacing, maxLength, fillArea, anchorGroup);
        if (score > topScore) {
            best = angle;
            topScore = score;
        }
    }
    return best;
}

} // namespace

RectilinearFill bridgingFill(double spacing, double angle)
{
    return {static_cast<float>(spacing), static_cast<float>(kPi / 2 - angle)};
}

double calcBridgingAngle(const BridgeSettings& settings, const ToolpathGroup& fillArea,
                         const ToolpathGroup& anchorGroup)
{
    const double beadWidth = settings.extrusion_width * settings.bridge_extrusion_width_multiplier;
    // Stops just short of pi, where the lines would run as they do at 0.
    const AngleSweep coarse{0, std::nextafter(kPi, 0.0), settings.bridge_test_angle_spacing_coarse,
                            settings.bridge_test_line_spacing_coarse * beadWidth};
    // This full half turn is searched finely when the coarse sweep finds no angle.
    AngleSweep fine{0, kPi, settings.bridge_test_angle_spacing,
                    settings.bridge_test_line_spacing * beadWidth};
    const auto advances = [](const AngleSweep& sweep) {
        return sweep.step > 0 && sweep.lineSpacing > 0;
    };
    if (fillArea.empty() || anchorGroup.empty() || !advances(coarse) || !advances(fine))
        return kNoBridgingAngle;

    const double roughly = bestAngleOf(coarse, settings.bridge_max_length, fillArea, anchorGroup);
    TP_LOG("BRIDGING", 1) << "Best coarse bridging angle=" << toDegrees(roughly) << '\n';
    if (roughly != kNoBridgingAngle) {
        // One coarse step to either side, so the range can pass below 0 or beyond pi: with a best
        // of 0 and a step of 0.2 it runs from -0.2 to 0.2, and the angle returned may be negative.
        fine.first = roughly - coarse.step;
        fine.last = roughly + coarse.step;
    }

    const double best = bestAngleOf(fine, settings.bridge_max_length, fillArea, anchorGroup);
    TP_LOG("BRIDGING", 1) << "Best bridging angle=" << toDegrees(best) << '\n';
    return best;
}

double evalBridgingAngle(double angle, double spacing, double maxLength,
                         const ToolpathGroup& fillArea, const ToolpathGroup& anchorGroup)
{
    double score = 0;
    size_t lineCount = 0;
    // Only the gaps between neighbouring anchors count. Hits at 0 to 2, 8 to 10 and 13 to 16 with
    // a `maxLength` of 5 give min(6, 5) + 3 = 8.
    forEachCrossingLine(spacing, angle, fillArea, anchorGroup,
                        [&](const PatternGrid&, const std::vector<Piece>& hits) {
                            ++lineCount;
                            // In single precision, as toolpaths measure, so that equal spans score
                            // equally.
                            for (size_t i = 1; i < hits.size(); ++i)
                                score += std::min<double>(
                                    static_cast<float>(hits[i].from - hits[i - 1].to), maxLength);
                        });
    TP_LOG("BRIDGING", 2) << "calcBridgingAngle: angle=" << toDegrees(angle)
                          << " total length=" << score << " num segments=" << lineCount << '\n';
    return score;
}

void findCrossingLines(double spacing, const ToolpathGroup& fillArea,
                       const ToolpathGroup& anchorGroup, double angle, ToolpathGroup& out)
{
    forEachCrossingLine(spacing, angle, fillArea, anchorGroup,
                        [&](const PatternGrid& grid, const std::vector<Piece>& hits) {
                            // One unbroken line from the start of the first anchor to the end of
                            // the last, across any anchors between them.
                            out.push_back(grid.cut({hits[0].line, hits[0].from, hits.back().to}));
                        });
    inheritMetadata(out, fillArea);
}

} // namespace zoTLP
