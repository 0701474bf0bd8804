/*
 * Scales a picture evenly so that it covers the whole view of a perspective camera at the
 * picture's depth. init does the work: it finds the camera and the picture, takes the unscaled
 * extent, measures the depth and compares the visible area there with the extent. start runs it
 * once and installs a hook for running it again. When something it needs is missing or unusable,
 * init logs a warning and leaves the scale alone.
 */
#include "game/core/fullscreen_sprite_for_perspective_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/files/assets.h"
#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "engine/ui/png_size.h"
#include "engine/util/log.h"
#include "game/core/game_hooks.h"

namespace {
bool usable(float v) { return v > 0 && std::isfinite(v); }
}  // namespace

void FullscreenSpriteForPerspectiveCamera::fields(eng::FieldVisitor& v) {
  v.field("mainCamera", mainCamera);
  v.field("spriteRenderer", spriteRenderer);
}

void FullscreenSpriteForPerspectiveCamera::awake() { setInstance(this); }

void FullscreenSpriteForPerspectiveCamera::start() {
  init();
  // Asks for the instance at call time instead of capturing this, so the hook serves whichever
  // backdrop is current.
  GameHooks::refitBackdrop = [] {
    if (FullscreenSpriteForPerspectiveCamera* f = instance()) f->init();
  };
}

void FullscreenSpriteForPerspectiveCamera::onDestroy() {
  // Another backdrop of a newer scene may hold the hook by now.
  FullscreenSpriteForPerspectiveCamera* current = instance();
  if (current == nullptr || current == this) GameHooks::refitBackdrop = {};
}

void FullscreenSpriteForPerspectiveCamera::init() {
  const std::string where = object()->path();
  if (!mainCamera) mainCamera = eng::Camera::main(world());
  if (!spriteRenderer) spriteRenderer = object()->getComponent<eng::MeshRenderer>();
  eng::Camera* cam = mainCamera.get();
  eng::MeshRenderer* pic = spriteRenderer.get();
  if (!cam) {
    eng::log::warning("FullscreenSpriteForPerspectiveCamera on ", where, ": no camera; not fitted");
    return;
  }
  if (!pic) {
    eng::log::warning("FullscreenSpriteForPerspectiveCamera on ", where, ": no picture (MeshRenderer); not fitted");
    return;
  }

  // The picture's extent before scaling.
  eng::Vec2 extent(pic->size.x, pic->size.y);
  if (!usable(extent.x) || !usable(extent.y)) {
    const std::string path = pic->texture.empty() ? std::string() : eng::assets::root() + "/" + pic->texture;
    std::string why;
    const auto px = path.empty() ? std::nullopt : eng::readPngSize(path, &why);
    if (!px || px->width <= 0 || px->height <= 0) {
      eng::log::warning("FullscreenSpriteForPerspectiveCamera on ", where, ": picture size ", extent.x, " x ",
                        extent.y, " is not usable and the texture \"", pic->texture, "\" gives none (",
                        path.empty() ? std::string("no texture") : why, "); not fitted");
      return;
    }
    extent = eng::Vec2(float(px->width), float(px->height));
  }

  // The picture's depth in front of the camera.
  eng::SceneObject* self = pic->object();
  // For a direct child of the camera the local z is taken as the depth; otherwise the view matrix
  // brings the world position into camera space. Positive z means in front in both cases.
  float z;
  if (self->parent() == cam->object())
    z = self->localPosition().z;
  else
    z = (cam->viewMatrix() * eng::Vec4(self->position(), 1.0f)).z;
  if (!usable(z)) {
    eng::log::warning("FullscreenSpriteForPerspectiveCamera on ", where, ": the picture is not in front of the camera (z = ",
                      z, "); not fitted");
    return;
  }

  const eng::Vec2 screen = world().platform().screenSize();
  const float aspect = usable(screen.x) && usable(screen.y) ? screen.x / screen.y
                                                            : eng::Camera::kDefaultScreenSize.x / eng::Camera::kDefaultScreenSize.y;
  // Visible height at depth z: a field of view of 90 degrees and z = 10 give 2 * 10 * tan(45
  // degrees) = 20.
  const float h = 2 * z * std::tan(cam->fieldOfView * 0.5f * eng::kDeg2Rad);
  const float w = h * aspect;
  // The larger ratio fills both axes and lets the other overflow: a 40 x 20 view and a 10 x 10
  // picture give max(4, 2) = 4.
  const float s = std::max(w / extent.x, h / extent.y);
  self->setLocalScale(eng::Vec3(s, s, 1));
}
