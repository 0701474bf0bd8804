#pragma once
// A backdrop picture that covers the whole view of a perspective camera. At the picture's
// depth z in front of the camera (its local z when it is a child of the camera, else its
// distance along the camera's forward) the view is h = 2 z tan(fov / 2) high and
// w = h * aspect wide (aspect = the screen's width / height); the picture's local scale
// becomes (s, s, 1) with s = max(w / picture width, h / picture height). The picture's size
// is its MeshRenderer's size (x, y), or its texture's pixel size when that size is not
// usable.
//
// It fits itself when it starts, and again whenever the resolution setting changes
// (GameHooks::refitBackdrop, held while it lives). One per scene: instance().
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "game/core/scene_singleton.h"

class FullscreenSpriteForPerspectiveCamera : public eng::Component,
                                             public SceneSingleton<FullscreenSpriteForPerspectiveCamera> {
  VEL_TYPE(FullscreenSpriteForPerspectiveCamera)

 public:
  // Scene fields; when not set, the world's main camera and the picture on this object.
  eng::Ref<eng::Camera> mainCamera;
  eng::Ref<eng::MeshRenderer> spriteRenderer;

  void fields(eng::FieldVisitor& v) override;
  void awake() override;
  void start() override;
  void onDestroy() override;

  // Fits the picture to the view now. Without a camera, a picture or a usable size it is
  // logged and the scale is left as it is.
  void init();
};
