/*
 * Builds the matrices that take a point from an object's local space through world and eye space
 * to clip space, and the products and inverse that combine them. Vectors are columns on the right,
 * so in projection * view * model the rightmost matrix acts first. Every builder starts from the
 * identity that a new Matrix4 holds and writes just the entries it needs, so the bottom row stays
 * 0, 0, 0, 1 unless it is set.
 */
#include "platform/render/Matrix4.h"

#include <cmath>
#include <utility>

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace engine {

Matrix4 Matrix4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4 r;
    // Each column is where one local axis lands after scaling and then rotating, so scale acts
    // along the object's own axes.
    Vector3 axes[3] = {rotation * Vector3(scale.x, 0, 0), rotation * Vector3(0, scale.y, 0),
                       rotation * Vector3(0, 0, scale.z)};
    for (int c = 0; c < 3; ++c) {
        r.at(0, c) = axes[c].x;
        r.at(1, c) = axes[c].y;
        r.at(2, c) = axes[c].z;
    }
    r.at(0, 3) = position.x;
    r.at(1, 3) = position.y;
    r.at(2, 3) = position.z;
    return r;
}

Matrix4 Matrix4::LocalToWorld(const Transform& transform) {
    Matrix4 local = TRS(transform.localPosition(), transform.localRotation(), transform.localScale());
    // The parent goes on the left because the local matrix must act first. The recursion climbs to
    // the root and recomputes the whole chain on each call.
    if (const Transform* parent = transform.parent()) return LocalToWorld(*parent) * local;
    return local;
}

Matrix4 Matrix4::View(Vector3 position, Quaternion rotation) {
    // Into the eye's own frame (x right, y up, z forward), then z flipped for OpenGL.
    Quaternion inv = rotation.Inverse();
    // Rotating the world axes by the inverse gives the columns of the inverse rotation.
    Vector3 axes[3] = {inv * Vector3::Right(), inv * Vector3::Up(), inv * Vector3::Forward()};
    Matrix4 r;
    for (int c = 0; c < 3; ++c) {
        r.at(0, c) = axes[c].x;
        r.at(1, c) = axes[c].y;
        r.at(2, c) = -axes[c].z;
    }
    // The eye's offset is rotated as well, since the translation applies after the rotation. With
    // no rotation and the eye at (0, 0, -5), t.z is 5 and the stored -5 puts the origin in front,
    // down -z.
    Vector3 t = inv * (-position);
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = -t.z;
    return r;
}

Matrix4 Matrix4::Perspective(float fovY, float aspect, float nearPlane, float farPlane) {
    Matrix4 r;
    // A field of view of 90 degrees gives tan(45) = 1, so f is 1; a narrower one gives a larger f
    // and magnifies.
    float f = 1.0f / std::tan(fovY * Mathf::Deg2Rad * 0.5f);
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    // These two map the near plane to -1 and the far plane to 1 after the divide. With near 1 and
    // far 3 they are -2 and -3: z = -1 gives -1 / 1, and z = -3 gives 3 / 3. The planes must
    // differ.
    r.at(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
    r.at(2, 3) = 2 * farPlane * nearPlane / (nearPlane - farPlane);
    r.at(3, 2) = -1;
    // The identity left a 1 here; it must go so that w is exactly -z, the distance the divide
    // uses.
    r.at(3, 3) = 0;
    return r;
}

Matrix4 Matrix4::Orthographic(float left, float right, float bottom, float top, float nearPlane,
                              float farPlane) {
    Matrix4 r;
    r.at(0, 0) = 2 / (right - left);
    r.at(1, 1) = 2 / (top - bottom);
    r.at(2, 2) = -2 / (farPlane - nearPlane);
    // Moves the middle of the box to 0: for left 0 and right 10 the scale is 0.2 and the offset
    // -1, so 0 maps to -1 and 10 to 1.
    r.at(0, 3) = -(right + left) / (right - left);
    r.at(1, 3) = -(top + bottom) / (top - bottom);
    r.at(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
            r.at(row, c) = s;
        }
    return r;
}

Vector4 Matrix4::operator*(Vector4 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
            at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4(p.x, p.y, p.z, 1);
    // Keeps the divide finite for a point level with the eye, whose w is near 0; the result is
    // then huge rather than infinite.
    float w = std::fabs(r.w) > 1e-12f ? r.w : 1e-12f;
    return {r.x / w, r.y / w, r.z / w};
}

Vector3 Matrix4::MultiplyDirection(Vector3 d) const {
    // With w at 0 the translation column drops out. Length is not restored, so scale still shows
    // in the result.
    Vector4 r = *this * Vector4(d.x, d.y, d.z, 0);
    return {r.x, r.y, r.z};
}

Matrix4 Matrix4::Transposed() const {
    Matrix4 r;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c) r.at(row, c) = at(c, row);
    return r;
}

Matrix4 Matrix4::Inverse() const {
    // Gauss-Jordan elimination with partial pivoting on [A | I].
    float a[4][8];
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c) {
            a[row][c] = at(row, c);
            a[row][c + 4] = row == c ? 1.0f : 0.0f;
        }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int row = col + 1; row < 4; ++row)
            if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
        // The caller gets no sign that this happened, so an identity result can also mean a
        // singular input.
        if (std::fabs(a[pivot][col]) < 1e-20f) return Identity();
        if (pivot != col)
            for (int c = 0; c < 8; ++c) std::swap(a[pivot][c], a[col][c]);
        float scale = 1.0f / a[col][col];
        for (int c = 0; c < 8; ++c) a[col][c] *= scale;
        for (int row = 0; row < 4; ++row) {
            if (row == col) continue;
            float f = a[row][col];
            if (f == 0) continue;
            for (int c = 0; c < 8; ++c) a[row][c] -= f * a[col][c];
        }
    }
    Matrix4 r;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c) r.at(row, c) = a[row][c + 4];
    return r;
}

}  // namespace engine
