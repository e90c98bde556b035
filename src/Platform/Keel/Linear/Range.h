// Closed intervals and axis-aligned boxes. A range is empty (max < min) when made by default and
// after `setUnbounded`; it grows with `include`. A range of zero extent is not empty.
#pragma once

#include "Keel/Linear/Point.h"

#include <limits>

namespace hyLinear {

// The default ends are the extremes the wrong way round, so the first value included replaces
// both, and including a default range changes nothing.
struct Range1d {
    double min = std::numeric_limits<double>::max();
    double max = std::numeric_limits<double>::lowest();

    constexpr Range1d() = default;
    constexpr explicit Range1d(double value) : min(value), max(value) {}
    // Takes the ends as they are; `set` sorts them.
    constexpr Range1d(double low, double high) : min(low), max(high) {}

    constexpr void setUnbounded() { *this = {}; }
    constexpr void set(double value) { min = max = value; }
    // Accepts the ends in either order: `set(5, 2)` starts as 5 to 5 and grows to 2 to 5.
    constexpr void set(double a, double b)
    {
        set(a);
        include(b);
    }
    constexpr void include(double value) { include(Range1d(value)); }
    // A NaN fails both comparisons and leaves the range as it was.
    constexpr void include(const Range1d& other)
    {
        min = other.min < min ? other.min : min;
        max = other.max > max ? other.max : max;
    }

    constexpr bool isEmpty() const { return max < min; }
    // Zero for an empty range as well as for a single value; use `isEmpty` to tell them apart.
    constexpr double size() const { return isEmpty() ? 0 : max - min; }
    constexpr double mid() const { return 0.5 * (min + max); }
    constexpr bool contains(double value, double tolerance = 0) const
    {
        return value >= min - tolerance && value <= max + tolerance;
    }
    // Ends that touch count: 0 to 1 intersects 1 to 2.
    constexpr bool intersects(const Range1d& other, double tolerance = 0) const
    {
        return other.max >= min - tolerance && other.min <= max + tolerance;
    }

    constexpr bool operator==(const Range1d& other) const
    {
        return min == other.min && max == other.max;
    }
    constexpr bool operator!=(const Range1d& other) const { return !(*this == other); }
};

// The box counterpart of Range1d, for points of the plane or of space: loops run over
// `P::kDimension`, and `Extent` is whatever vector type the difference of two points has.
template <class P>
struct BoxT {
    using Extent = decltype(P() - P());

    P min = filled(Range1d().min);
    P max = filled(Range1d().max);

    constexpr BoxT() = default;
    constexpr explicit BoxT(const P& point) : min(point), max(point) {}
    // Takes the corners as they are; `set` sorts them.
    constexpr BoxT(const P& low, const P& high) : min(low), max(high) {}

    constexpr void setUnbounded() { *this = {}; }
    constexpr void set(const P& point) { min = max = point; }
    constexpr void set(const P& a, const P& b)
    {
        // Built aside so that `a` and `b` may refer to this box's own corners; assigning `min` and
        // `max` directly could overwrite `b` before it is read.
        BoxT box(a);
        box.include(b);
        *this = box;
    }
    constexpr void include(const P& point) { include(BoxT(point)); }
    constexpr void include(const BoxT& other)
    {
        for (int i = 0; i < P::kDimension; ++i) {
            min[i] = other.min[i] < min[i] ? other.min[i] : min[i];
            max[i] = other.max[i] > max[i] ? other.max[i] : max[i];
        }
    }

    // Moves every side outwards. An empty box stays empty.
    constexpr void grow(double margin)
    {
        // Points move only by vectors, hence the conversion to `Extent`. Both sides move, so a
        // margin of 1 turns 0 to 2 into -1 to 3.
        min -= Extent(filled(margin));
        max += Extent(filled(margin));
    }

    constexpr void get(P& low, P& high) const
    {
        low = min;
        high = max;
    }
    constexpr Range1d axis(int i) const { return {min[i], max[i]}; }
    constexpr Extent size() const { return isEmpty() ? Extent() : max - min; }
    constexpr P mid() const { return combine(min, max); }

    // Bit i of `index` chooses the high side of axis i.
    constexpr P corner(int index) const
    {
        P point;
        // In space `index` runs from 0 to 7: 5 is binary 101, which picks high x, low y and high
        // z.
        for (int i = 0; i < P::kDimension; ++i)
            point[i] = (index >> i & 1) ? max[i] : min[i];
        return point;
    }

    // One reversed axis is enough to make the whole box empty.
    constexpr bool isEmpty() const
    {
        for (int i = 0; i < P::kDimension; ++i) {
            if (max[i] < min[i])
                return true;
        }
        return false;
    }

    constexpr bool contains(const P& point, double tolerance = 0) const
    {
        // A point is treated as a box of zero extent, for which intersecting and being contained
        // are the same.
        return intersects(BoxT(point), tolerance);
    }
    constexpr bool contains(const BoxT& other, double tolerance = 0) const
    {
        // Two opposite corners suffice because the sides are parallel to the axes. A default,
        // empty `other` is not contained in an ordinary box, since its corners lie at the
        // extremes.
        return contains(other.min, tolerance) && contains(other.max, tolerance);
    }

    constexpr bool intersects(const BoxT& other, double tolerance = 0) const
    {
        // Boxes meet only if their intervals meet on every axis, so one gap settles it.
        for (int i = 0; i < P::kDimension; ++i) {
            if (!axis(i).intersects(other.axis(i), tolerance))
                return false;
        }
        return true;
    }

    constexpr bool operator==(const BoxT& other) const
    {
        // Exact comparison, without a tolerance.
        return min == other.min && max == other.max;
    }
    constexpr bool operator!=(const BoxT& other) const { return !(*this == other); }

private:
    static constexpr P filled(double value)
    {
        P point;
        for (int i = 0; i < P::kDimension; ++i)
            point[i] = value;
        return point;
    }
};

using Range2d = BoxT<Point2>;
using Range3d = BoxT<Point>;

} // namespace hyLinear
