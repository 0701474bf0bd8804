#pragma once
// Easing curves for tweens: the classic Penner shapes. Every curve maps t in [0, 1] onto
// eased progress with ease(0) = 0 and ease(1) = 1 exactly; the Back curves leave [0, 1] in
// between (they overshoot), the others stay inside.
#include <string_view>

namespace eng {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InCirc,
  OutCirc,
  InOutCirc,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  OutBounce,
  Default = OutQuad,
};

// Eased progress for t; t is clamped to [0, 1] (NaN counts as 0).
float ease(Ease e, float t);

// The ease named in a scene file ("Linear", "InQuad", ..., "OutBounce", "Default").
// Unknown names give Ease::Default and set *ok to false; without `ok` the miss is logged.
Ease easeFromName(std::string_view name, bool* ok = nullptr);
// The name easeFromName reads back ("OutQuad" for Ease::Default).
std::string_view easeName(Ease e);

}  // namespace eng
