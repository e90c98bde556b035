// A renumbering of vertices or triangles, from old indices to new ones.
#pragma once

#include <vector>

namespace hyGeom {

using BitVector = std::vector<bool>;

class Remap {
public:
    static constexpr int kDeleted = -1;

    // Numbers the indices whose bit is clear from 0, in their old order, and deletes the others.
    void setDeleteMap(const BitVector& deleted)
    {
        m_newIndices.clear();
        m_newCount = 0;
        for (const bool gone : deleted)
            m_newIndices.push_back(gone ? kDeleted : m_newCount++);
    }
    void setSequential(int count) { setDeleteMap(BitVector(count)); }

    int operator[](int oldIndex) const { return m_newIndices[oldIndex]; }
    int oldCount() const { return int(m_newIndices.size()); }
    int newCount() const { return m_newCount; }

    // Moves each element to its new index and drops the deleted ones.
    template <class T>
    void compact(std::vector<T>& elements) const
    {
        for (int i = 0; i < oldCount(); ++i) {
            if (m_newIndices[i] != kDeleted && m_newIndices[i] != i)
                elements[m_newIndices[i]] = std::move(elements[i]);
        }
        elements.resize(m_newCount);
    }

private:
    std::vector<int> m_newIndices;
    int m_newCount = 0;
};

} // namespace hyGeom
