// The perspective camera of the stage: world to view space (x right, y up, z forward, as the
// engine's cameras look along their local +z) and view space to pixels.
#pragma once

#include "platform/Math.h"

namespace stage {

struct Viewport {
    float x = 0, y = 0, width = 1, height = 1;  // pixels, y down
};

class ViewCamera {
public:
    static constexpr float kNear = 0.05f;

    ViewCamera() = default;
    // fieldOfViewDegrees is vertical; the horizontal one follows from the viewport's aspect.
    ViewCamera(engine::Vec3 position, engine::Quat rotation, float fieldOfViewDegrees, Viewport viewport);

    engine::Vec3 toView(const engine::Vec3& world) const { return toView_.rotate(world - position_); }
    engine::Vec3 directionToView(const engine::Vec3& world) const { return toView_.rotate(world); }
    // A view-space point in front of the near plane to pixels.
    engine::Vec2 project(const engine::Vec3& view) const {
        const float k = focal_ / view.z;
        return {centreX_ + view.x * k, centreY_ - view.y * k};
    }
    const Viewport& viewport() const { return viewport_; }
    float focal() const { return focal_; }  // pixels
    // The pixel row where the level ground meets the sky far away.
    float horizonRow() const;

private:
    Viewport viewport_{};
    engine::Vec3 position_{};
    engine::Quat toView_{};
    float focal_ = 1, centreX_ = 0, centreY_ = 0;
};

}  // namespace stage
