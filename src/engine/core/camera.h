#pragma once
// A perspective camera on a scene object: it looks along the object's +Z with
// +Y up. Screen points are pixels with the origin at the bottom-left, y up.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace bf {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
};

class Camera : public Behaviour<Camera> {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 5000;
    int depth = 0;  // higher draws later
    float pixelWidth = 1280;
    float pixelHeight = 720;

    float aspect() const { return pixelHeight > 0 ? pixelWidth / pixelHeight : 1.0f; }
    // World to camera space (camera at the origin looking down +Z).
    Mat4 view() const;
    Mat4 projection() const { return Mat4::perspective(fieldOfView, aspect(), nearClip, farClip); }
    Ray screenPointToRay(Vec2 pixel) const;
    // Pixel position and depth along the view axis; z < 0 behind the camera.
    Vec3 worldToScreenPoint(Vec3 world) const;
};

}  // namespace bf
