/*
 * Builds the view matrix from the owning object's pose and converts between pixels and world
 * space. Both conversions share one half-angle tangent and pixel size, so they undo each other for
 * points ahead.
 */
#include "engine/core/camera.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace bf {

Mat4 Camera::view() const {
    const GameObject& o = gameObject();
    return Mat4::trs(o.position(), o.rotation(), Vec3::one()).inverse();
}

Ray Camera::screenPointToRay(Vec2 pixel) const {
    float ndcX = pixelWidth > 0 ? pixel.x / pixelWidth * 2 - 1 : 0;
    float ndcY = pixelHeight > 0 ? pixel.y / pixelHeight * 2 - 1 : 0;
    float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    Vec3 local{ndcX * t * aspect(), ndcY * t, 1.0f};
    const GameObject& o = gameObject();
    return {o.position(), normalize(o.rotation() * local)};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const GameObject& o = gameObject();
    Vec3 local = o.rotation().inverse() * (world - o.position());
    // A point level with the camera has no pixel, and dividing by its depth would blow up, so x
    // and y come back as 0.
    if (std::fabs(local.z) < 1e-6f) return {0, 0, local.z};
    float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    float ndcX = local.x / (local.z * t * aspect());
    float ndcY = local.y / (local.z * t);
    return {(ndcX + 1) * 0.5f * pixelWidth, (ndcY + 1) * 0.5f * pixelHeight, local.z};
}

}  // namespace bf
