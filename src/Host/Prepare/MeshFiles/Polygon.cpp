#include "Prepare/MeshFiles/Polygon.h"

#include <algorithm>

namespace zoPRP {
namespace {

using namespace hyLinear;

// Ear clipping is cubic at worst, so it gives up after this many steps for each corner. What is
// left becomes a fan, as for a polygon that crosses itself: its triangles may overlap, but they
// close the surface and slice to the same contours.
constexpr size_t kStepsPerCorner = 10'000;

class EarClipper {
public:
    explicit EarClipper(const std::vector<PointFlt>& corners)
        : m_ring(corners), m_stepsLeft(kStepsPerCorner * corners.size())
    {
        for (size_t i = 2; i < corners.size(); ++i)
            m_normal += cross(Vector(corners[i - 1] - corners[0]), corners[i] - corners[0]);
    }

    // Returns the corners that are left: three, unless it gave up.
    const std::vector<PointFlt>& clipEars(zoWFT::MeshBuilder& builder)
    {
        size_t misses = 0;
        for (size_t i = 1; m_ring.size() > 3 && misses < m_ring.size();
             i = (i + 1) % m_ring.size()) {
            if (m_stepsLeft < m_ring.size())
                break;
            m_stepsLeft -= m_ring.size();

            const PointFlt& before = m_ring[(i + m_ring.size() - 1) % m_ring.size()];
            const PointFlt& after = m_ring[(i + 1) % m_ring.size()];
            if (isEar(before, m_ring[i], after)) {
                builder.addTriangle(before, m_ring[i], after);
                m_ring.erase(m_ring.begin() + i);
                misses = 0;
            } else {
                ++misses;
            }
        }
        return m_ring;
    }

private:
    // Positive when the three points go round as the polygon does.
    double turn(const Point& a, const Point& b, const Point& c) const
    {
        return dot(cross(b - a, c - a), m_normal);
    }

    bool isEar(const PointFlt& a, const PointFlt& b, const PointFlt& c) const
    {
        const auto isInTheWay = [&](const PointFlt& p) {
            return p != a && p != b && p != c && turn(c, a, p) >= 0.0 && turn(a, b, p) >= 0.0 &&
                   turn(b, c, p) >= 0.0;
        };
        return turn(a, b, c) > 0.0 && std::none_of(m_ring.begin(), m_ring.end(), isInTheWay);
    }

    std::vector<PointFlt> m_ring;
    Vector m_normal;
    size_t m_stepsLeft;
};

void addFan(const std::vector<PointFlt>& corners, zoWFT::MeshBuilder& builder)
{
    for (size_t i = 2; i < corners.size(); ++i)
        builder.addTriangle(corners[0], corners[i - 1], corners[i]);
}

} // namespace

void addPolygon(const std::vector<PointFlt>& corners, zoWFT::MeshBuilder& builder)
{
    if (corners.size() == 3)
        addFan(corners, builder);
    else
        addFan(EarClipper(corners).clipEars(builder), builder);
}

} // namespace zoPRP
