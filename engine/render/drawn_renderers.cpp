/*
 * Walks the scene depth first from each root, passing the product of the local matrices down, and
 * reports renderers and cameras through two callbacks in the order met. An inactive or destroyed
 * object ends the walk for its whole subtree, while a rejected component only ends its own turn.
 */
#include "engine/render/drawn_renderers.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace eng {
namespace {

bool finiteMatrix(const Mat4& m) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (!std::isfinite(m[c][r])) return false;
  return true;
}

void visit(SceneObject& o, const Mat4& parentToWorld, const std::function<void(const DrawnRenderer&)>& onDrawn,
           const std::function<void(Camera*)>& onCamera) {
  if (!o.activeSelf() || o.isDestroyed()) return;
  const Mat4 toWorld = parentToWorld * o.localMatrix();
  for (const auto& c : o.components()) {
    if (auto* cam = dynamic_cast<Camera*>(c.get())) {
      if (onCamera && cam->enabled() && !cam->isDestroyed()) onCamera(cam);
      continue;
    }
    auto* r = dynamic_cast<const MeshRenderer*>(c.get());
    if (!r || !r->enabled() || !r->visible || r->isDestroyed()) continue;
    DrawnRenderer d;
    d.renderer = r;
    d.object = &o;
    d.surface = surfaceParams(*r);
    if (d.surface.invisible()) continue;
    if (!r->drawsShape()) {
      if (!r->loadedModel()) continue;
      d.modelData = r->loadedModel().get();
      d.parts = &r->modelParts();
    }
    // The renderer's size goes into this matrix alone; children get toWorld without it.
    d.model = glm::scale(toWorld, r->size);
    // A flat size such as (1, 0, 1) gives determinant 0 and no inverse for normals. The finite
    // test is needed too, since NaN compares false with the limit.
    if (!finiteMatrix(d.model) || std::abs(glm::determinant(d.model)) < 1e-12f) continue;
    onDrawn(d);
  }
  for (const auto& child : o.children()) visit(*child, toWorld, onDrawn, onCamera);
}

}  // namespace

void visitDrawn(const World& world, const std::function<void(const DrawnRenderer&)>& onDrawn,
                const std::function<void(Camera*)>& onCamera) {
  for (const auto& root : world.roots()) visit(*root, Mat4(1.0f), onDrawn, onCamera);
}

}  // namespace eng
