#pragma once
// How the interface fits the screen, measured once at application start (init): whether the
// screen is pad-shaped (not wider than 1.6 : 1) and the scales that stretch an element to
// the full width (scaleX) or shrink it evenly on a pad (scaleall). The interface is laid
// out for a reference size of 1224 x 684 units.
//
// A persistent singleton: BaseResolution::Instance().
#include "engine/scene/component.h"
#include "engine/ui/ui_rect.h"
#include "game/core/ddol_singleton.h"

class BaseResolution : public eng::Component, public DDOLSingleton<BaseResolution> {
  VEL_TYPE(BaseResolution)

 public:
  static constexpr float kReferenceWidth = 1224;
  static constexpr float kReferenceHeight = 684;
  // Screens up to this width : height ratio are pads.
  static constexpr float kPadAspect = 1.6f;

  bool isPad = false;
  float scaleX = 1;
  float scaleall = 1;
  eng::Ref<eng::UiRect> root;        // the interface root's rectangle (may be none)
  eng::Ref<eng::SceneObject> uiRoot;  // the interface root object

  void fields(eng::FieldVisitor& v) override;

  // Measures the first root canvas (in draw order: lowest sortingOrder, then hierarchy
  // order). scaleX = width / (height / 684) / 1224 in every case; on a pad scaleall is the
  // same value, otherwise 1. Without a canvas the screen size is measured instead (logged).
  void init();
  bool hasInit() const { return hasInit_; }

  // Scale (scaleX, 1, 1) / (scaleall, scaleall, 1).
  void setUIScaleFullScreen(eng::SceneObject* container) const;
  void setScaleSame(eng::SceneObject* container) const;

 private:
  bool hasInit_ = false;
};
