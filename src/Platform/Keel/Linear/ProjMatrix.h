// Projective transforms: 4 x 4 matrices for cameras. Points are rows, as with AffineMatrix, and
// the coefficients lie row by row, which is the order that OpenGL takes without transposing.
#pragma once

#include "Keel/Linear/AffineMatrix.h"

namespace hyLinear {

template <class T>
struct ProjMatrixT {
    using Scalar = T;
    static constexpr int kSize = 16;

    T m[kSize] = {};

    constexpr ProjMatrixT() : ProjMatrixT(T(1)) {}
    constexpr explicit ProjMatrixT(T diagonal) { m[0] = m[5] = m[10] = m[15] = diagonal; }

    constexpr ProjMatrixT(const AffineMatrixT<T>& affine) : ProjMatrixT()
    {
        for (int i = 0; i < affine.kSize; ++i)
            at(i / 3, i % 3) = affine[i];
    }

    template <class U>
    constexpr explicit ProjMatrixT(const ProjMatrixT<U>& other)
    {
        for (int i = 0; i < kSize; ++i)
            m[i] = T(other[i]);
    }

    constexpr T& operator[](int i) { return m[i]; }
    constexpr const T& operator[](int i) const { return m[i]; }
    constexpr T& at(int row, int column) { return m[4 * row + column]; }
    constexpr const T& at(int row, int column) const { return m[4 * row + column]; }

    // The identity when the matrix is singular.
    ProjMatrixT inverse() const;

    friend constexpr ProjMatrixT operator*(const ProjMatrixT& a, const ProjMatrixT& b)
    {
        ProjMatrixT product(T(0));
        for (int i = 0; i < kSize; ++i) {
            for (int k = 0; k < 4; ++k)
                product[i] += a.at(i / 4, k) * b.at(k, i % 4);
        }
        return product;
    }

    friend constexpr Tuple4 operator*(const Tuple4& row, const ProjMatrixT& a)
    {
        Tuple4 product;
        for (int i = 0; i < kSize; ++i)
            product[i % 4] += row[i / 4] * a[i];
        return product;
    }

    // Divides by w. A point level with the eye (w = 0) is left undivided.
    friend constexpr Point operator*(const Point& p, const ProjMatrixT& a)
    {
        const Tuple4 h = Tuple4{p.x, p.y, p.z, 1} * a;
        return Point(h.x, h.y, h.z) / (h.w == 0 ? 1 : h.w);
    }
};

using ProjMatrix = ProjMatrixT<double>;
using ProjMatrixFlt = ProjMatrixT<float>;

} // namespace hyLinear
