#pragma once
// The end-of-game panel: the total play time as ": HH:MM:SS" (hours in full above 99).
// The final chapter's end script calls Show.
#include <string>

#include "engine/scene/component.h"

namespace eng {
class UiText;
}

class KestUIGameEnd : public eng::Component {
  VEL_TYPE(KestUIGameEnd)
  VEL_INVOKABLE(KestUIGameEnd)

 public:
  eng::Ref<eng::UiText> timeText;

  void fields(eng::FieldVisitor& v) override;
  // Writes the stored total play time and shows the panel.
  void Show();

  // ": 01:02:05" for 3725 s; a negative total shows as 0.
  static std::string formatPlayTime(long long seconds);
};
