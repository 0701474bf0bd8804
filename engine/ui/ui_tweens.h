#pragma once
// Tweens of interface values, on the world's TweenManager. The tweened component is the
// owner: destroying it ends the tween silently. A null target is logged and gives an empty
// handle.
#include "engine/math/math.h"
#include "engine/tween/tween_manager.h"

namespace eng {

class UiGraphic;
class UiImage;
class UiRect;
class UiCanvasGroup;

TweenHandle tweenColor(UiGraphic* g, Vec4 to, float duration);
// The colour's alpha only; red, green and blue are left to others.
TweenHandle tweenAlpha(UiGraphic* g, float to, float duration);
TweenHandle tweenFill(UiImage* image, float to, float duration);
TweenHandle tweenAnchoredPosition(UiRect* r, Vec2 to, float duration);
TweenHandle tweenGroupAlpha(UiCanvasGroup* group, float to, float duration);

}  // namespace eng
