// What can be seen at a pixel, found with rays and without OpenGL.
#pragma once

#include "Render/Picking/HitFilter.h"
#include "Shapes/Camera.h"

namespace zoGR {

class DrawSystem;

// Where the radius counts: everywhere, so that anything within reach is found, or only where the
// pixel itself shows nothing, so that what the user points at wins over a nearer outline beside it.
enum class Reach { Radius, MissedPixel };

// A null filter passes everything.
struct HitTestConfig {
    hy::Reference<HitFilter> occluderFilter; // Which items hide those behind them.
    hy::Reference<HitFilter> itemFilter;     // Which items take part at all.
    int radius = 0;                          // pixels
    int maxHits = std::numeric_limits<int>::max();
    Reach reach = Reach::Radius;

    bool operator<(const HitTestConfig& other) const
    {
        return std::tie(occluderFilter, itemFilter, radius, maxHits, reach) <
               std::tie(other.occluderFilter, other.itemFilter, other.radius, other.maxHits,
                        other.reach);
    }
};

// The first four are the item's.
struct HitRecord {
    void* owner = nullptr;
    int drawID = -1;
    bool subItem = false;
    int label = 0;
    hyLinear::Point point; // Where it was hit, in the item's space.
};

// Replaces `hits` with the pickable items that show within the radius of the pixel: overlays before
// the scene, and the nearest first. Items that are not pickable hide nothing, nor does what a
// clipping plane has cut away. Items that are alike in a record give one record.
void visibilityTest(const DrawSystem& system, const hyGeom::Camera& camera,
                    const hyLinear::Point2& pixel, const HitTestConfig& config,
                    std::vector<HitRecord>& hits);

// The same items in the same order, wherever they were hit.
bool equivalent(const std::vector<HitRecord>& a, const std::vector<HitRecord>& b);

} // namespace zoGR
