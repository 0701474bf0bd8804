#pragma once
// The logo scene: one second after it starts, the menu room is loaded directly (no fade,
// no loading scene).
#include "engine/scene/component.h"

class LogoLoad : public eng::Component {
  VEL_TYPE(LogoLoad)
  VEL_INVOKABLE(LogoLoad)

 public:
  static constexpr float kWait = 1;

  void start() override;
  void loadMenu();
};
