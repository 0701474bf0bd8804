#pragma once
// Small geometry helpers: KestTool::Math for angles, KestTool::U3d for transforms.
#include "engine/math/math.h"

namespace eng {
class SceneObject;
}

namespace KestTool {

namespace Math {
// The signed angle in degrees from v1 to v2 about the world forward axis (+Z):
// atan2(dot(cross(v1, v2), forward), dot(v1, v2)). Positive from +X toward +Y; 0 when
// either vector is zero.
float AngleSigned(const eng::Vec3& v1, const eng::Vec3& v2);
}  // namespace Math

namespace U3d {
// Set one component of the local position; the other two stay.
void updateTransformPosX(eng::SceneObject* transform, float value);
void updateTransformPosY(eng::SceneObject* transform, float value);
void updateTransformPosZ(eng::SceneObject* transform, float value);
}  // namespace U3d

}  // namespace KestTool
