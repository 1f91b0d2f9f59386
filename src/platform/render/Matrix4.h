#pragma once
// 4 x 4 matrices for the camera and the renderer, column-major (m[column * 4 + row]) as
// OpenGL takes them. World space is the game's: x right, y up, z forward.
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

class Transform;

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Vector4&) const = default;
};

struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 Identity() { return {}; }
    // Translation * rotation * scale.
    static Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // The local-to-world matrix of a transform, through its parents.
    static Matrix4 LocalToWorld(const Transform& transform);
    // The view of an eye at `position` looking along `rotation`'s forward, in OpenGL's eye
    // space (looking down -z).
    static Matrix4 View(Vector3 position, Quaternion rotation);
    // OpenGL clip space; `fovY` is the vertical field of view in degrees.
    static Matrix4 Perspective(float fovY, float aspect, float nearPlane, float farPlane);
    static Matrix4 Orthographic(float left, float right, float bottom, float top, float nearPlane,
                                float farPlane);

    float& at(int row, int column) { return m[column * 4 + row]; }
    float at(int row, int column) const { return m[column * 4 + row]; }

    Matrix4 operator*(const Matrix4& o) const;
    Vector4 operator*(Vector4 v) const;
    Vector3 MultiplyPoint(Vector3 p) const;      // with the divide by w
    Vector3 MultiplyDirection(Vector3 d) const;  // the 3 x 3 part only
    // The general inverse; the identity when the matrix is singular.
    Matrix4 Inverse() const;
    Matrix4 Transposed() const;
};

}  // namespace engine
