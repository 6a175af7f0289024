/*
 * Derives the projection's constants once at construction, and finds the horizon by projecting a
 * level direction.
 */
#include "backends/sdl/stage/ViewCamera.h"

#include <algorithm>
#include <cmath>

namespace stage {

// The focal length is half the height over the tangent of half the angle: 600 pixels at 90 degrees
// give 300.
ViewCamera::ViewCamera(engine::Vec3 position, engine::Quat rotation, float fieldOfViewDegrees,
                       Viewport viewport)
    : viewport_(viewport),
      position_(position),
      toView_(rotation.inverse()),
      focal_(viewport.height * 0.5f / std::tan(fieldOfViewDegrees * 3.14159265f / 360.0f)),
      centreX_(viewport.x + viewport.width * 0.5f),
      centreY_(viewport.y + viewport.height * 0.5f) {}

float ViewCamera::horizonRow() const {
    // The level direction under the camera's forward, seen from the camera.
    const engine::Vec3 forward = toView_.inverse().rotate({0, 0, 1});
    const engine::Vec3 level = normalized(engine::Vec3{forward.x, 0, forward.z});
    // Looking straight down or up has no level direction, so the row lies far above or below the
    // picture.
    if (level.length() == 0) return forward.y < 0 ? -1e6f : 1e6f;
    const engine::Vec3 v = directionToView(level);
    return centreY_ - v.y * focal_ / std::max(v.z, 1e-3f);
}

}  // namespace stage
