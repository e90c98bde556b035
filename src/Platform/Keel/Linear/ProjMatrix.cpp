/*
 * Inverts a 4 x 4 matrix by cofactors: the determinant is expanded along row 0, then the
 * transposed cofactors are divided by it. The work is done in double even for float matrices.
 */
#include "Keel/Linear/ProjMatrix.h"

namespace hyLinear {
namespace {

double cofactor(const ProjMatrix& m, int row, int column)
{
    AffineMatrix rest;
    int next = 0;
    for (int i = 0; i < m.kSize; ++i) {
        if (i / 4 != row && i % 4 != column)
            rest[next++] = m[i];
    }
    return (row + column) % 2 == 0 ? rest.determinant() : -rest.determinant();
}

} // namespace

template <class T>
ProjMatrixT<T> ProjMatrixT<T>::inverse() const
{
    const ProjMatrix self(*this);
    double determinant = 0;
    for (int column = 0; column < 4; ++column)
        determinant += self.at(0, column) * cofactor(self, 0, column);
    // Also turns away subnormal, infinite and NaN determinants, which would spoil the division
    // below.
    if (!std::isnormal(determinant))
        return {};

    ProjMatrixT result;
    // Row and column are swapped to transpose: result[1], in row 0 and column 1, takes the
    // cofactor of row 1, column 0.
    for (int i = 0; i < kSize; ++i)
        result[i] = T(cofactor(self, i % 4, i / 4) / determinant);
    return result;
}

template struct ProjMatrixT<double>;
template struct ProjMatrixT<float>;

} // namespace hyLinear
