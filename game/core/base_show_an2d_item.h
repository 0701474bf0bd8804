#pragma once
// Fades in one or two 2D pictures: doPlay fades `sr` in over 1 s, then `connSr` (when set)
// over another 1 s, then playOver; doEnd shows both fully at once; init makes both fully
// transparent at once. Only the opacity changes; the pictures keep their tints.
#include "engine/render/mesh_renderer.h"
#include "game/core/base_an_item.h"

class BaseShowAn2dItem : public BaseAnItem {
  VEL_TYPE(BaseShowAn2dItem)

 public:
  // Each fade takes this long, whatever `time` says.
  static constexpr float kFadeSeconds = 1;

  eng::Ref<eng::MeshRenderer> sr;
  eng::Ref<eng::MeshRenderer> connSr;

  void fields(eng::FieldVisitor& v) override;
  void doPlay() override;
  void init() override;
  void doEnd() override;

 private:
  void fadeConn();
};
