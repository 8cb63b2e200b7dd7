#pragma once

#include <array>
#include <cassert>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <limits>
#include <ostream>

#include "Mathematics/Vector.h"

// A small dense matrix of doubles, N rows of M elements held inline, row by
// row. Used mostly as a 4x4 homogeneous transform: the upper-left 3x3 block is
// the rotation, column 3 (rows 0 to 2) the translation.
//
// A new matrix is all zeros except its last element (N-1, M-1), which is 1.
// Rotations take degrees and, like translations, are applied on the left
// (rotateZ turns M into Rz * M). The product accumulates each sum in float, so
// chained transforms carry single-precision accuracy.
template <std::size_t N, std::size_t M>
class Matrix {
public:
    // Deliberately short value of pi used by the rotations only.
    static constexpr double kRotationPi = 3.14159265;

    Matrix() { d[N - 1][M - 1] = 1; }

    static constexpr std::size_t getN() { return N; }
    static constexpr std::size_t getM() { return M; }

    double get(std::size_t i, std::size_t j) const {
        assert(i < N && j < M);
        return d[i][j];
    }
    double& operator()(std::size_t i, std::size_t j) {
        assert(i < N && j < M);
        return d[i][j];
    }
    const double& operator()(std::size_t i, std::size_t j) const {
        assert(i < N && j < M);
        return d[i][j];
    }

    void identityMatrix() {
        d = {};
        for (std::size_t i = 0; i < N && i < M; ++i)
            d[i][i] = 1;
    }

    // All N*M elements row by row, each given as a float and widened.
    template <typename... T>
    requires(sizeof...(T) == N * M && (std::convertible_to<T, float> && ...)) void setElements(T... values) {
        const std::array<float, N * M> flat{static_cast<float>(values)...};
        for (std::size_t k = 0; k < N * M; ++k)
            d[k / M][k % M] = flat[k];
    }

    // The rotation writers set only the elements named; the rest keep their
    // values (rotationByY leaves (3,3) alone, X and Z set it to 1).
    void rotationByX(float angleDeg) requires(N == 4 && M == 4) {
        const double a = radians(angleDeg);
        const double c = std::cos(a);
        const double s = std::sin(a);
        d[0][0] = 1;
        d[1][1] = c;
        d[1][2] = -s;
        d[2][1] = s;
        d[2][2] = c;
        d[3][3] = 1;
    }
    void rotationByY(float angleDeg) requires(N == 4 && M == 4) {
        const double a = radians(angleDeg);
        const double c = std::cos(a);
        const double s = std::sin(a);
        d[0][0] = c;
        d[0][2] = s;
        d[1][1] = 1;
        d[2][0] = -s;
        d[2][2] = c;
    }
    void rotationByZ(float angleDeg) requires(N == 4 && M == 4) {
        const double a = radians(angleDeg);
        const double c = std::cos(a);
        const double s = std::sin(a);
        d[0][0] = c;
        d[0][1] = -s;
        d[1][0] = s;
        d[1][1] = c;
        d[2][2] = 1;
        d[3][3] = 1;
    }
    void translate(float x, float y, float z) requires(N == 4 && M == 4) {
        d[0][0] = d[1][1] = d[2][2] = d[3][3] = 1;
        d[0][3] = x;
        d[1][3] = y;
        d[2][3] = z;
    }

    // this = R * this.
    void rotateX(float angleDeg) requires(N == 4 && M == 4) {
        Matrix r;
        r.rotationByX(angleDeg);
        *this = r * *this;
    }
    void rotateY(float angleDeg) requires(N == 4 && M == 4) {
        Matrix r;
        r.rotationByY(angleDeg);
        *this = r * *this;
    }
    void rotateZ(float angleDeg) requires(N == 4 && M == 4) {
        Matrix r;
        r.rotationByZ(angleDeg);
        *this = r * *this;
    }
    // this = T * this.
    void trans(float x, float y, float z) requires(N == 4 && M == 4) {
        Matrix t;
        t.translate(x, y, z);
        *this = t * *this;
    }

    // The upper-left 3x3 block applied to v: no translation, no division.
    Vector operator*(const Vector& v) const requires(N >= 3 && M >= 3) {
        const double vx = v.x;
        const double vy = v.y;
        const double vz = v.z;
        Vector result;
        result.x = static_cast<float>(d[0][0] * vx + d[0][1] * vy + d[0][2] * vz);
        result.y = static_cast<float>(d[1][0] * vx + d[1][1] * vy + d[1][2] * vz);
        result.z = static_cast<float>(d[2][0] * vx + d[2][1] * vy + d[2][2] * vz);
        return result;
    }

    // Determinant of the upper-left 3x3 block.
    double operator~() const requires(N == M && N >= 4) {
        return d[0][0] * d[1][1] * d[2][2] + d[0][1] * d[1][2] * d[2][0] + d[0][2] * d[1][0] * d[2][1] -
               d[2][0] * d[1][1] * d[0][2] - d[2][1] * d[1][2] * d[0][0] - d[1][0] * d[2][2] * d[0][1];
    }

    // Inverse of the rotation block with the translation dropped: the adjugate
    // of the 3x3 block (entries rounded to float), zero elsewhere, the last
    // element 1, all times 1/det taken in float. So the last element ends up
    // 1/det, and a singular block gives infinite or NaN elements.
    Matrix inverseMatrix() const requires(N == M && N >= 4) {
        const double det = ~*this;
        const auto& a = d;
        Matrix adjugate;
        adjugate(0, 0) = static_cast<float>(a[1][1] * a[2][2] - a[1][2] * a[2][1]);
        adjugate(0, 1) = static_cast<float>(a[0][2] * a[2][1] - a[0][1] * a[2][2]);
        adjugate(0, 2) = static_cast<float>(a[0][1] * a[1][2] - a[0][2] * a[1][1]);
        adjugate(1, 0) = static_cast<float>(a[1][2] * a[2][0] - a[1][0] * a[2][2]);
        adjugate(1, 1) = static_cast<float>(a[0][0] * a[2][2] - a[0][2] * a[2][0]);
        adjugate(1, 2) = static_cast<float>(a[0][2] * a[1][0] - a[0][0] * a[1][2]);
        adjugate(2, 0) = static_cast<float>(a[1][0] * a[2][1] - a[1][1] * a[2][0]);
        adjugate(2, 1) = static_cast<float>(a[0][1] * a[2][0] - a[0][0] * a[2][1]);
        adjugate(2, 2) = static_cast<float>(a[0][0] * a[1][1] - a[0][1] * a[1][0]);
        const float k = 1.0f / static_cast<float>(det);
        return adjugate * k;
    }

    // Inverse of the whole matrix by Gauss-Jordan elimination with partial
    // pivoting, in double. A singular matrix gives all elements NaN.
    Matrix newinverse() const requires(N == M) {
        Matrix a = *this;
        Matrix inverse;
        inverse.identityMatrix();
        for (std::size_t col = 0; col < N; ++col) {
            std::size_t pivot = col;
            for (std::size_t row = col + 1; row < N; ++row)
                if (std::fabs(a.d[row][col]) > std::fabs(a.d[pivot][col]))
                    pivot = row;
            if (!(std::fabs(a.d[pivot][col]) > 0)) {
                for (auto& row : inverse.d)
                    row.fill(std::numeric_limits<double>::quiet_NaN());
                return inverse;
            }
            std::swap(a.d[col], a.d[pivot]);
            std::swap(inverse.d[col], inverse.d[pivot]);
            const double p = a.d[col][col];
            for (std::size_t j = 0; j < N; ++j) {
                a.d[col][j] /= p;
                inverse.d[col][j] /= p;
            }
            for (std::size_t row = 0; row < N; ++row) {
                if (row == col)
                    continue;
                const double f = a.d[row][col];
                if (f == 0)
                    continue;
                for (std::size_t j = 0; j < N; ++j) {
                    a.d[row][j] -= f * a.d[col][j];
                    inverse.d[row][j] -= f * inverse.d[col][j];
                }
            }
        }
        return inverse;
    }

    Matrix operator+(const Matrix& m) const {
        Matrix r = *this;
        r += m;
        return r;
    }
    Matrix operator-(const Matrix& m) const {
        Matrix r = *this;
        r -= m;
        return r;
    }
    Matrix operator+=(const Matrix& m) {
        for (std::size_t i = 0; i < N; ++i)
            for (std::size_t j = 0; j < M; ++j)
                d[i][j] += m.d[i][j];
        return *this;
    }
    Matrix operator-=(const Matrix& m) {
        for (std::size_t i = 0; i < N; ++i)
            for (std::size_t j = 0; j < M; ++j)
                d[i][j] -= m.d[i][j];
        return *this;
    }
    Matrix operator*(float f) const {
        Matrix r;
        for (std::size_t i = 0; i < N; ++i)
            for (std::size_t j = 0; j < M; ++j)
                r.d[i][j] = d[i][j] * static_cast<double>(f);
        return r;
    }
    Matrix operator/(float f) const {
        Matrix r;
        for (std::size_t i = 0; i < N; ++i)
            for (std::size_t j = 0; j < M; ++j)
                r.d[i][j] = d[i][j] / static_cast<double>(f);
        return r;
    }
    Matrix operator/=(float f) {
        *this = *this / f;
        return *this;
    }

private:
    static double radians(float angleDeg) { return static_cast<double>(angleDeg) * kRotationPi / 180.0; }

    std::array<std::array<double, M>, N> d{};
};

// The product a * b. Each element's sum starts at float 0; every term is
// formed in double, added in double, and the running sum is stored back as
// float, k from 0 upwards (all 0.1 4x4 matrices give 0.03999999910593033).
// A row's sums are kept side by side and each term is added to all of them
// at once, which the compiler does two lanes at a time; every element sees
// the same operations in the same order as on its own.
template <std::size_t N, std::size_t K, std::size_t M>
Matrix<N, M> operator*(const Matrix<N, K>& a, const Matrix<K, M>& b) {
    Matrix<N, M> r;
    for (std::size_t i = 0; i < N; ++i) {
        std::array<float, M> sum{};
        for (std::size_t k = 0; k < K; ++k) {
            const double aik = a.get(i, k);
            for (std::size_t j = 0; j < M; ++j)
                sum[j] = static_cast<float>(static_cast<double>(sum[j]) + aik * b.get(k, j));
        }
        for (std::size_t j = 0; j < M; ++j)
            r(i, j) = sum[j];
    }
    return r;
}

// Column j of the product a * b alone, each element summed as operator* sums it.
template <std::size_t N, std::size_t K, std::size_t M>
std::array<double, N> productColumn(const Matrix<N, K>& a, const Matrix<K, M>& b, std::size_t j) {
    std::array<double, N> column{};
    for (std::size_t i = 0; i < N; ++i) {
        float sum = 0;
        for (std::size_t k = 0; k < K; ++k)
            sum = static_cast<float>(static_cast<double>(sum) + a.get(i, k) * b.get(k, j));
        column[i] = sum;
    }
    return column;
}

// m to the power n by repeated squaring; n <= 1 (also 0 and negative) gives m.
template <std::size_t N>
Matrix<N, N> operator^(const Matrix<N, N>& m, int n) {
    // powers[e] = m^(2^e); an int exponent needs at most 31 of them.
    std::array<Matrix<N, N>, 31> powers;
    powers[0] = m;
    int top = 0;
    for (long long p = 2; p <= n; p *= 2) {
        powers[top + 1] = powers[top] * powers[top];
        ++top;
    }
    Matrix<N, N> result = powers[top];
    long long rest = n > 1 ? n - (1LL << top) : 0;
    while (rest > 0) {
        int e = 0;
        while ((2LL << e) <= rest)
            ++e;
        result = result * powers[e];
        rest -= 1LL << e;
    }
    return result;
}

// Each row: every element followed by a tab, then a line end (and a flush).
template <std::size_t N, std::size_t M>
std::ostream& operator<<(std::ostream& out, const Matrix<N, M>& m) {
    for (std::size_t i = 0; i < N; ++i) {
        for (std::size_t j = 0; j < M; ++j)
            out << m.get(i, j) << '\t';
        out << '\n' << std::flush;
    }
    return out;
}
