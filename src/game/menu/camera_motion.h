#pragma once
// The menu camera never stands still: its rig turns about the vertical, tilts
// between the horizontal and a turning angle, and the camera drives back and
// forth along its own forward axis. Each steps by speed times the game's
// frame time. The reversing two decide their direction at the start of a
// frame: on the frame a turning point is passed they still move the old way.
#include "engine/core/component.h"

namespace bf {

class RotationHorizontal : public Behaviour<RotationHorizontal> {
public:
    float speed = 0;  // degrees a second; the sign gives the direction

    void onUpdate() override;
};

class RotationVertical : public Behaviour<RotationVertical> {
public:
    float speed = 0;     // degrees a second
    float maxAngel = 0;  // each turning angle is drawn from maxAngel - 25 to maxAngel
    bool block = false;  // true while tilting negatively about the object's own x

    float turnAngle = 0;
    float currentAngle = 0;  // x Euler angle of the local rotation, [0, 360)
    float tiltStep = 0;

    void onStart() override;
    void onUpdate() override;
};

class CameraMenuZoom : public Behaviour<CameraMenuZoom> {
public:
    float speed = 0;     // units a second
    float minZoom = 0;   // lower turning points are drawn from minZoom to minZoom + 10
    float maxZoom = 0;   // upper turning points are drawn from maxZoom - 7 to maxZoom
    bool block = false;  // true while moving backwards

    float upperTurn = 0;
    float lowerTurn = 0;
    float currentZ = 0;  // z of the local position
    float zoomStep = 0;

    void onStart() override;
    void onUpdate() override;
};

}  // namespace bf
