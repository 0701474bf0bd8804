#pragma once
// Pad layout fix-up for one interface element: when it starts on a pad-shaped screen it is
// scaled evenly (BaseResolution::setScaleSame) and its rectangle's corners are moved to the
// offsets (-128, 0) at the lower left and (0, -256) at the upper right. On a wide screen it
// does nothing. When the screen has not been measured yet (BaseResolution::init has not
// run), it is measured first.
#include "engine/math/math.h"
#include "engine/scene/component.h"

class SetUIPad : public eng::Component {
  VEL_TYPE(SetUIPad)

 public:
  static constexpr eng::Vec2 kOffsetMin{-128.0f, 0.0f};
  static constexpr eng::Vec2 kOffsetMax{0.0f, -256.0f};

  void start() override;
};
