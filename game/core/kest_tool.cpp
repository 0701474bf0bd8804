/*
 * Geometry helpers: the angle is left to the engine's math, and the three position setters share
 * one function that reads the local position, changes one axis and writes it back.
 */
#include "game/core/kest_tool.h"

#include "engine/scene/scene_object.h"
#include "engine/util/log.h"

namespace KestTool {

namespace Math {
float AngleSigned(const eng::Vec3& v1, const eng::Vec3& v2) { return eng::angleSigned3D(v1, v2); }
}  // namespace Math

namespace U3d {
namespace {
// axis indexes the vector (0 is x, 1 is y, 2 is z); op is the calling function's name, for the
// log.
void setAxis(eng::SceneObject* t, int axis, float value, const char* op) {
  if (!t) {
    eng::log::warning("KestTool.U3d.", op, ": no object");
    return;
  }
  eng::Vec3 p = t->localPosition();
  p[axis] = value;
  t->setLocalPosition(p);
}
}  // namespace

void updateTransformPosX(eng::SceneObject* transform, float value) { setAxis(transform, 0, value, "updateTransformPosX"); }
void updateTransformPosY(eng::SceneObject* transform, float value) { setAxis(transform, 1, value, "updateTransformPosY"); }
void updateTransformPosZ(eng::SceneObject* transform, float value) { setAxis(transform, 2, value, "updateTransformPosZ"); }
}  // namespace U3d

}  // namespace KestTool
