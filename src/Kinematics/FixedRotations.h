#pragma once

#include "Mathematics/Matrix.h"

// Rotations by the fixed angles of the limb chains, each built once and exactly as Matrix's
// rotateX and its siblings build theirs, so that m = fixedRotationX<90>() * m is m.rotateX(90)
// without its sine and cosine.
namespace kinematics {

template <int degrees, void (Matrix<4, 4>::*build)(float)>
const Matrix<4, 4>& fixedRotation() {
    static const Matrix<4, 4> rotation = [] {
        Matrix<4, 4> r;
        (r.*build)(static_cast<float>(degrees));
        return r;
    }();
    return rotation;
}

template <int degrees>
const Matrix<4, 4>& fixedRotationX() {
    return fixedRotation<degrees, &Matrix<4, 4>::rotationByX>();
}

template <int degrees>
const Matrix<4, 4>& fixedRotationY() {
    return fixedRotation<degrees, &Matrix<4, 4>::rotationByY>();
}

template <int degrees>
const Matrix<4, 4>& fixedRotationZ() {
    return fixedRotation<degrees, &Matrix<4, 4>::rotationByZ>();
}

}  // namespace kinematics
