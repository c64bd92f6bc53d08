/*
 * Implements the vector, quaternion and matrix arithmetic behind transforms and cameras.
 * Quaternions pass through 3x3 rotation rows on the way to matrices and Euler angles, and
 * lookRotation takes the reverse path from axes to a quaternion. Matrices are stored by column,
 * m[column][row], and products of quaternions or matrices apply the right-hand factor first.
 * Degenerate input such as a zero-length vector mostly gets a fixed fallback instead of a division
 * by zero.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cfenv>

namespace bf {

Vec3 normalize(Vec3 v) {
    float len = v.length();
    // Too short to have a direction: the result is the zero vector, which lookRotation tests for.
    if (len < 1e-12f) return {};
    return v / len;
}

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 a = normalize(axis);
    // A quaternion holds half the angle: 90 degrees about +Y gives roughly (0, 0.707, 0, 0.707).
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quat Quat::euler(float x, float y, float z) {
    // q = qy * qx * qz: Z is applied first, Y last.
    return angleAxis(y, Vec3::up()) * angleAxis(x, Vec3::right()) * angleAxis(z, Vec3::forward());
}

Quat Quat::normalized() const {
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n < 1e-12f) return identity();
    return {x / n, y / n, z / n, w / n};
}

Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vec3 operator*(Quat q, Vec3 v) {
    Vec3 u{q.x, q.y, q.z};
    // Rotates with two cross products instead of building a matrix. This holds only for a unit
    // quaternion; another length would distort the result.
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * q.w + cross(u, t);
}

float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

float angleBetween(Quat a, Quat b) {
    // q and -q are the same rotation, hence the absolute value. Rounding can push the dot product
    // just above 1, where acos would return NaN.
    float d = std::min(std::fabs(dot(a, b)), 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

namespace {
// Rotation matrix rows from a unit quaternion.
void toMatrix(Quat q, float r[3][3]) {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r[0][0] = 1 - 2 * (yy + zz); r[0][1] = 2 * (xy - wz);     r[0][2] = 2 * (xz + wy);
    r[1][0] = 2 * (xy + wz);     r[1][1] = 1 - 2 * (xx + zz); r[1][2] = 2 * (yz - wx);
    r[2][0] = 2 * (xz - wy);     r[2][1] = 2 * (yz + wx);     r[2][2] = 1 - 2 * (xx + yy);
}

// Each branch divides by four times the size of one component, chosen so that it is not near zero.
// A half turn about Y has the diagonal -1, 1, -1: the trace is -1, so the first formula would
// divide by 0, while the Y branch gets s = 4 and y = 1.
Quat fromMatrix(const float r[3][3]) {
    float trace = r[0][0] + r[1][1] + r[2][2];
    Quat q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(r[2][1] - r[1][2]) / s, (r[0][2] - r[2][0]) / s, (r[1][0] - r[0][1]) / s, 0.25f * s};
    } else if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
        float s = std::sqrt(1.0f + r[0][0] - r[1][1] - r[2][2]) * 2;
        q = {0.25f * s, (r[0][1] + r[1][0]) / s, (r[0][2] + r[2][0]) / s, (r[2][1] - r[1][2]) / s};
    } else if (r[1][1] > r[2][2]) {
        float s = std::sqrt(1.0f + r[1][1] - r[0][0] - r[2][2]) * 2;
        q = {(r[0][1] + r[1][0]) / s, 0.25f * s, (r[1][2] + r[2][1]) / s, (r[0][2] - r[2][0]) / s};
    } else {
        float s = std::sqrt(1.0f + r[2][2] - r[0][0] - r[1][1]) * 2;
        q = {(r[0][2] + r[2][0]) / s, (r[1][2] + r[2][1]) / s, 0.25f * s, (r[1][0] - r[0][1]) / s};
    }
    return q.normalized();
}
}  // namespace

Vec3 Quat::eulerAngles() const {
    // R = Ry * Rx * Rz: r12 = -sin x, r02 = cos x sin y, r22 = cos x cos y,
    // r10 = cos x sin z, r11 = cos x cos z.
    float r[3][3];
    toMatrix(normalized(), r);
    // Rounding may leave the sine slightly outside the range asin accepts.
    float sx = std::clamp(-r[1][2], -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    // Near 90 degrees of pitch, cos x vanishes and both arguments of each atan2 go to zero, so yaw
    // and roll can no longer be told apart.
    if (std::fabs(sx) < 0.9999995f) {
        ey = std::atan2(r[0][2], r[2][2]);
        ez = std::atan2(r[1][0], r[1][1]);
    } else {
        // Gimbal lock: put the whole turn into Y.
        ez = 0;
        ey = std::atan2(-r[2][0], r[0][0]);
    }
    return {wrap360(ex * kRad2Deg), wrap360(ey * kRad2Deg), wrap360(ez * kRad2Deg)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = normalize(forward);
    if (f.lengthSquared() == 0) return identity();
    Vec3 r = cross(up, f);
    // Parallel vectors have a zero cross product, so the right axis needs another reference. If
    // forward also lies along Z, the next line settles on +X.
    if (r.lengthSquared() < 1e-12f) r = cross(Vec3::forward(), f);  // up parallel to forward
    if (r.lengthSquared() < 1e-12f) r = Vec3::right();
    r = normalize(r);
    // Up is rebuilt from the other two axes, so the caller's up need not be perpendicular to
    // forward. Forward +X with up +Y gives right -Z and up +Y.
    Vec3 u = cross(f, r);
    float m[3][3] = {{r.x, u.x, f.x}, {r.y, u.y, f.y}, {r.z, u.z, f.z}};
    return fromMatrix(m);
}

Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
    float r[3][3];
    toMatrix(q, r);
    Mat4 out;
    for (int c = 0; c < 3; ++c) {
        // Scaling whole columns applies the scale along the object's own axes, before the
        // rotation.
        float sc = c == 0 ? s.x : (c == 1 ? s.y : s.z);
        for (int row = 0; row < 3; ++row) out.m[c][row] = r[row][c] * sc;
        out.m[c][3] = 0;
    }
    out.m[3][0] = t.x; out.m[3][1] = t.y; out.m[3][2] = t.z; out.m[3][3] = 1;
    return out;
}

Mat4 Mat4::perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
    // Left-handed clip space looking down +Z, depth mapped to [-1, 1].
    float f = 1.0f / std::tan(fovYDegrees * kDeg2Rad * 0.5f);
    Mat4 p;
    p.m[0][0] = f / aspect;
    p.m[1][1] = f;
    p.m[2][2] = (farZ + nearZ) / (farZ - nearZ);
    // Copies view depth into w for the perspective divide. At z = nearZ the clip z is -nearZ and w
    // is nearZ, giving -1; at farZ both equal farZ, giving 1. The two planes must differ.
    p.m[2][3] = 1;
    p.m[3][2] = -2 * farZ * nearZ / (farZ - nearZ);
    p.m[3][3] = 0;
    return p;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            // Row of this matrix times column of o, so the result applies o first; localToWorld
            // relies on that with parent * local.
            for (int k = 0; k < 4; ++k) s += m[k][row] * o.m[c][k];
            r.m[c][row] = s;
        }
    return r;
}

Vec3 Mat4::transformPoint(Vec3 p) const {
    // Assumes a bottom row of 0, 0, 0, 1: w is neither computed nor divided out, so a projection
    // matrix does not fit here.
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

// Leaves out the translation column, so directions and offsets turn and scale but do not shift.
Vec3 Mat4::transformVector(Vec3 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z,
            m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Mat4 Mat4::inverse() const {
    // Reads the columns as 16 consecutive floats. The cofactor formulas work for either storage
    // order, because the inverse of a transpose is the transpose of the inverse.
    const float* a = &m[0][0];
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // A matrix that cannot be inverted, for example one with a zero scale on some axis, yields a
    // default-constructed Mat4.
    if (std::fabs(det) < 1e-30f) return r;
    float* o = &r.m[0][0];
    for (int i = 0; i < 16; ++i) o[i] = inv[i] / det;
    return r;
}

float signedAngle(Vec2 a, Vec2 b) {
    double la = std::sqrt(double(a.x) * a.x + double(a.y) * a.y);
    double lb = std::sqrt(double(b.x) * b.x + double(b.y) * b.y);
    double denom = la * lb;
    if (denom < 1e-15) return 0.0f;
    double c = (double(a.x) * b.x + double(a.y) * b.y) / denom;
    c = std::clamp(c, -1.0, 1.0);
    float angle = float(std::acos(c) * 180.0 / 3.14159265358979323846);
    // acos gives only the size of the angle; the cross product supplies the sign. From (1, 0) to
    // (0, 1) is +90, the other way round -90, and opposite vectors give +180.
    float crossZ = a.x * b.y - a.y * b.x;
    return crossZ < 0 ? -angle : angle;
}

// Keeps four decimals, with ties going to the even digit: 1.03125 becomes 10312.5, then 10312,
// then 1.0312.
double round4(double v) {
    // nearbyint follows the current rounding mode, which is to-nearest-even.
    return std::nearbyint(v * 10000.0) / 10000.0;
}

float wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so -30 stays -30 and becomes 330 here.
    if (r < 0) r += 360.0f;
    // A tiny negative such as -1e-9 plus 360 rounds to exactly 360, which would fall outside the
    // range of 0 up to but not including 360.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

bool isFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool isFinite(Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace bf
