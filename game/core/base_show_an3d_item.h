#pragma once
// Fades in a mesh's material: doPlay fades `mr` in over 1 s, then playOver; doEnd shows it
// fully at once; init makes it fully transparent at once. Only the opacity (color.a)
// changes; the material keeps its colour.
#include "engine/render/mesh_renderer.h"
#include "game/core/base_an_item.h"

class BaseShowAn3dItem : public BaseAnItem {
  VEL_TYPE(BaseShowAn3dItem)

 public:
  static constexpr float kFadeSeconds = 1;

  eng::Ref<eng::MeshRenderer> mr;

  void fields(eng::FieldVisitor& v) override;
  void doPlay() override;
  void init() override;
  void doEnd() override;
};
