#pragma once
// Where the autoplayer finds interface elements on the screen.
#include <optional>

#include "engine/math/math.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"

namespace autoplay {

// The centre of a shown interface element on the screen.
inline std::optional<eng::Vec2> centreOf(const eng::SceneObject* o) {
  if (!o || !o->activeInHierarchy()) return std::nullopt;
  const eng::UiRect* r = o->getComponent<eng::UiRect>();
  if (!r) return std::nullopt;
  return r->screenRect().center();
}

inline bool isUnder(const eng::SceneObject* o, const eng::SceneObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

}  // namespace autoplay
