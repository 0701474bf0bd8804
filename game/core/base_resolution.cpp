#include "game/core/base_resolution.h"

#include <cmath>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_registry.h"
#include "engine/util/log.h"

void BaseResolution::fields(eng::FieldVisitor& v) {
  v.field("isPad", isPad);
  v.field("scaleX", scaleX);
  v.field("scaleall", scaleall);
  v.field("root", root);
  v.field("uiRoot", uiRoot);
}

void BaseResolution::init() {
  eng::World& w = world();
  const std::vector<eng::Canvas*> canvases = w.canvases().rootsInDrawOrder(w);
  // At the run's start-up the first scene's canvases may not have woken yet (the chapter
  // controller starts the run from its own awake): then the first one in the scene counts.
  eng::Canvas* c = canvases.empty() ? w.findComponent<eng::Canvas>() : canvases.front();
  eng::Vec2 size;
  if (c) {
    uiRoot = c->object();
    root = c->object()->getComponent<eng::UiRect>();
    size = c->canvasSize();
  } else {
    uiRoot = nullptr;
    root = nullptr;
    size = w.platform().screenSize();
    eng::log::warning("BaseResolution.init: no interface root (Canvas) in the scene; measuring the screen ", size.x,
                      " x ", size.y);
  }
  if (!(size.x > 0 && size.y > 0 && std::isfinite(size.x) && std::isfinite(size.y))) {
    eng::log::error("BaseResolution.init: unusable size ", size.x, " x ", size.y, "; keeping scale 1");
    isPad = false;
    scaleX = scaleall = 1;
    hasInit_ = true;
    return;
  }
  const float x = size.x / (size.y / kReferenceHeight) / kReferenceWidth;
  // width / height > 1.6, with a little room for the rounding of the canvas size.
  isPad = !(size.x > kPadAspect * size.y * (1 + 1e-6f));
  scaleX = x;
  scaleall = isPad ? x : 1.0f;
  hasInit_ = true;
  eng::log::info("BaseResolution.init: ", size.x, " x ", size.y, " isPad=", isPad, " scaleX=", scaleX,
                 " scaleall=", scaleall);
}

void BaseResolution::setUIScaleFullScreen(eng::SceneObject* container) const {
  if (!container) {
    eng::log::warning("BaseResolution.setUIScaleFullScreen: no object");
    return;
  }
  container->setLocalScale(eng::Vec3(scaleX, 1, 1));
}

void BaseResolution::setScaleSame(eng::SceneObject* container) const {
  if (!container) {
    eng::log::warning("BaseResolution.setScaleSame: no object");
    return;
  }
  container->setLocalScale(eng::Vec3(scaleall, scaleall, 1));
}
