// Ids at positions, hashed into cubic voxels for neighbour searches. The grid has no bounds.
#pragma once

#include "Keel/Linear/Point.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace hyGeom {

// Storing and searching use the same keyOf, so a position too far out for a key is looked for in
// the outermost voxel that it was stored in. The lowest and highest keys in use limit each search,
// so a huge radius does not walk through space beyond them.
class ParticleGrid {
public:
    ParticleGrid() = default;
    ParticleGrid(const hyLinear::PointFlt& origin, float cellSize)
        : m_origin(origin), m_cellSize(cellSize)
    {}

    // Keeps the origin and the cell size, and resets the key bounds along with the voxels.
    void clear() { *this = ParticleGrid(m_origin, m_cellSize); }

    void insert(std::uint32_t id, const hyLinear::PointFlt& position)
    {
        const Key key = keyOf(position, 0);
        m_voxels[key].push_back(id);
        for (int axis = 0; axis < 3; ++axis) {
            m_lowest[axis] = std::min(m_lowest[axis], key[axis]);
            m_highest[axis] = std::max(m_highest[axis], key[axis]);
        }
    }

    // Calls visit(id) for every id whose voxel meets the cube of half side `radius` around the
    // point, so at least for all within the radius. Stops, and returns false, when `visit` returns
    // false.
    template <class Visit>
    bool visitNear(const hyLinear::PointFlt& point, float radius, Visit visit) const
    {
        // With cells of 0.5 from origin 0, point 1.2 and radius 0.5 cover keys 1 to 3 on an axis:
        // 0.7 / 0.5 and 1.7 / 0.5, rounded down.
        Key low = keyOf(point, -radius), high = keyOf(point, radius);
        for (int axis = 0; axis < 3; ++axis) {
            low[axis] = std::max(low[axis], m_lowest[axis]);
            high[axis] = std::min(high[axis], m_highest[axis]);
        }
        for (int z = low[2]; z <= high[2]; ++z) {
            for (int y = low[1]; y <= high[1]; ++y) {
                for (int x = low[0]; x <= high[0]; ++x) {
                    const auto voxel = m_voxels.find({x, y, z});
                    // The callback goes in by reference, as all_of takes its predicate by value
                    // and would lose any state that it keeps.
                    if (voxel != m_voxels.end() &&
                        !std::all_of(voxel->second.begin(), voxel->second.end(), std::ref(visit)))
                        return false;
                }
            }
        }
        return true;
    }

private:
    // Leaves room in an int for the loops of visitNear to step past the last key.
    static constexpr int kMaxKey = 1 << 30;

    using Key = std::array<int, 3>;
    struct KeyHash {
        std::size_t operator()(const Key& key) const
        {
            return (std::size_t(key[0]) * 73856093 + std::size_t(key[1])) * 19349663 +
                   std::size_t(key[2]);
        }
    };

    Key keyOf(const hyLinear::PointFlt& position, double shift) const
    {
        Key key;
        for (int axis = 0; axis < 3; ++axis) {
            // Rounding down keeps the voxels around the origin equally wide: with cells of 1, -0.2
            // goes to -1 and not to 0.
            const double cell = std::floor((position[axis] + shift - m_origin[axis]) / m_cellSize);
            // Converting NaN or a value beyond the range of int is undefined, so both are dealt
            // with first.
            key[axis] = std::isnan(cell) ? 0 : int(std::clamp<double>(cell, -kMaxKey, kMaxKey));
        }
        return key;
    }

    hyLinear::PointFlt m_origin;
    float m_cellSize = 1;
    std::unordered_map<Key, std::vector<std::uint32_t>, KeyHash> m_voxels;
    // The bounds start inverted, so that the first insert sets both and a search of an empty grid
    // runs no loop.
    Key m_lowest{kMaxKey, kMaxKey, kMaxKey};
    Key m_highest{-kMaxKey, -kMaxKey, -kMaxKey};
};

} // namespace hyGeom
