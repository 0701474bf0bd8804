// Chapter 15: every component type and room script of the chapter, registered by name.
#include "game/chapters/ch15/register_ch15.h"

#include "engine/scene/component_registry.h"
#include "game/chapters/ch15/dengzhu_game.h"
#include "game/chapters/ch15/hehua_item.h"
#include "game/chapters/ch15/swipe_line_game.h"

void registerChapter15() {
  // The lotus pad line and the mirrored lamp sliders.
  VEL_REGISTER_COMPONENT(SwipeLineGame);
  VEL_REGISTER_COMPONENT(HeHuaLineItem);
  VEL_REGISTER_COMPONENT(HehuaItem);
  VEL_REGISTER_COMPONENT(DengzhuGame);
  VEL_REGISTER_COMPONENT(DengzhuItem);
}
