#pragma once
// A marker on the frame-rate label; it has no behaviour of its own.
#include "engine/scene/component.h"

class ShowFPS : public eng::Component {
  VEL_TYPE(ShowFPS)
};
