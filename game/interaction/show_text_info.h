#pragma once
// The banner that slides in from above with a short message: showPlayGame and showCanotDo put
// their message into the label and slide the banner down to (0, 318) over 1 s; half a second
// later it slides back up to (0, 396) over 1 s. isMove is set for the whole motion. A new
// message while the banner moves ends the motion under way and starts it again from where the
// banner is, so the new message is shown for as long as the first.
//
// One per scene: ShowTextInfo::instance(). The buttons that show it call the messages by name.
#include <string>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/tween/tween_manager.h"
#include "game/core/scene_singleton.h"

namespace eng {
class UiRect;
class UiText;
}  // namespace eng

class ShowTextInfo : public eng::Component, public SceneSingleton<ShowTextInfo> {
  VEL_TYPE(ShowTextInfo)
  VEL_INVOKABLE(ShowTextInfo)

 public:
  static constexpr eng::Vec2 kShownPosition{0.0f, 318.0f};
  static constexpr eng::Vec2 kHiddenPosition{0.0f, 396.0f};
  static constexpr float kMoveTime = 1.0f;
  static constexpr float kStayTime = 0.5f;

  // The two messages (fixed texts).
  std::string playGameCn = "开始玩小游戏！";
  std::string canotDoCn = "我不能这样做！";

  // ---- scene fields ----
  eng::Ref<eng::UiText> info;  // the banner's label
  eng::Ref<eng::UiRect> self;  // the banner (default: the rectangle on this object)

  // ---- state ----
  bool isMove = false;

  void fields(eng::FieldVisitor& v) override;
  void awake() override;

  void showPlayGame();
  void showCanotDo();
  // Slides the banner in, then hide().
  void show();
  // After kStayTime, slides the banner out; isMove is cleared at the end.
  void hide();

 private:
  void setMessage(const std::string& text);
  eng::UiRect* banner();
  eng::TweenHandle move_;
  bool noBannerLogged_ = false;
};
