#pragma once
// The question before a chapter starts again. OK forgets the chapter's progress and loads it
// again; No goes back to the in-chapter options window. The gate stays closed meanwhile.
#include "engine/scene/component.h"

class ResetGameWin : public eng::Component {
  VEL_TYPE(ResetGameWin)
  VEL_INVOKABLE(ResetGameWin)

 public:
  void onOkBtnDown();
  void onNoBtnDown();
};
