#pragma once

#include "Mathematics/Matrix.h"

// Rotations by the fixed angles of the limb chains, each built once and exactly as Matrix's
// rotateX and its siblings build theirs, so that m = fixedRotationX<90>() * m is m.rotateX(90)
// without its sine and cosine.
namespace kinematics {

template <int degrees>
const Matrix<4, 4>& fixedRotationX() {
    static const Matrix<4, 4> rotation = [] {
        Matrix<4, 4> r;
        r.rotationByX(static_cast<float>(degrees));
        return r;
    }();
    return rotation;
}

template <int degrees>
const Matrix<4, 4>& fixedRotationY() {
    static const Matrix<4, 4> rotation = [] {
        Matrix<4, 4> r;
        r.rotationByY(static_cast<float>(degrees));
        return r;
    }();
    return rotation;
}

template <int degrees>
const Matrix<4, 4>& fixedRotationZ() {
    static const Matrix<4, 4> rotation = [] {
        Matrix<4, 4> r;
        r.rotationByZ(static_cast<float>(degrees));
        return r;
    }();
    return rotation;
}

}  // namespace kinematics
