// How the vertices, triangles and edges of a mesh are named.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace zoWFT {

using VertexID = uint32_t;

// Twice the triangle's index.
using FaceID = uint32_t;

inline constexpr uint32_t kInvalidID = UINT32_MAX;

constexpr FaceID triangleID(size_t index)
{
    return FaceID(2 * index);
}

constexpr uint32_t triangleIndex(FaceID face)
{
    return face / 2;
}

// The corners of a triangle, counter-clockwise seen from outside.
using Triangle = std::array<VertexID, 3>;

// A half-edge: edge `index` of a triangle runs from its corner `index` to the next corner.
struct EdgeID {
    FaceID face = kInvalidID;
    uint32_t index = 0;

    constexpr bool isValid() const { return face != kInvalidID; }
    constexpr EdgeID next() const { return {face, index == 2 ? 0 : index + 1}; }
    constexpr EdgeID previous() const { return {face, index == 0 ? 2 : index - 1}; }

    // The edge's place in an array that has three entries for each triangle.
    constexpr uint32_t slot() const { return 3 * triangleIndex(face) + index; }
    static constexpr EdgeID fromSlot(uint32_t slot) { return {triangleID(slot / 3), slot % 3}; }

    friend constexpr bool operator==(EdgeID a, EdgeID b)
    {
        return a.face == b.face && a.index == b.index;
    }
    friend constexpr bool operator!=(EdgeID a, EdgeID b) { return !(a == b); }
    friend constexpr bool operator<(EdgeID a, EdgeID b)
    {
        return a.face != b.face ? a.face < b.face : a.index < b.index;
    }
};

// The ids 0, Step, 2 Step, ... of `count` elements.
template <uint32_t Step>
class IDRange {
public:
    struct Iterator {
        using iterator_category = std::input_iterator_tag;
        using value_type = uint32_t;
        using difference_type = std::ptrdiff_t;
        using pointer = const uint32_t*;
        using reference = uint32_t;

        uint32_t id;

        uint32_t operator*() const { return id; }
        Iterator& operator++()
        {
            id += Step;
            return *this;
        }
        bool operator==(Iterator other) const { return id == other.id; }
        bool operator!=(Iterator other) const { return id != other.id; }
    };

    explicit IDRange(uint32_t count) : m_count(count) {}

    Iterator begin() const { return {0}; }
    Iterator end() const { return {Step * m_count}; }
    size_t size() const { return m_count; }

private:
    uint32_t m_count;
};

// A view of face ids that a mesh holds.
class FaceSpan {
public:
    FaceSpan(const FaceID* first, const FaceID* end) : m_first(first), m_end(end) {}

    const FaceID* begin() const { return m_first; }
    const FaceID* end() const { return m_end; }
    size_t size() const { return size_t(m_end - m_first); }
    bool empty() const { return m_first == m_end; }
    FaceID operator[](size_t i) const { return m_first[i]; }

private:
    const FaceID* m_first;
    const FaceID* m_end;
};

} // namespace zoWFT
