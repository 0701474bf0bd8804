#pragma once
// Chapter 14's initial room ("14") and the driver of the first chapter's guide.
//
// The guide's progress is the game state's isTStep, saved at every change; it only moves
// forward: 0 (new game) -> 3 (the box entered) -> 4 (the key raised) -> 6 (the key taken) -> 7
// (the key's close-up opened) -> 10 (the lock of 14_0_3 opened: the guide is over). Which
// of the room's three go-to parts may be entered, and whether the hint button shows,
// follow it:
//   t <= 0, 6, 7   all three closed (t = 0 opens the box, part 2, after 5 s);
//   t 1..5         the box open, the courtyard (0) and the back door (1) closed;
//   t >= 8         all three open.
// While t <= 7 the hint button is hidden (the guide shows the way). At t = 6 the key in the
// item bar is pointed at after 0.5 s; at t = 7 (the close-up seen) the camera flies to the
// lock, 14_0_3, over 5 s.
//
// Back control: the guide blocks and allows "the back action" through the chapter
// controller's canBack (GameManager), which gates the back button and the hint's step back
// everywhere, in a room part and in a close-up alike. The parts' own canBack flags are left
// to the scene.
//
// The guide helpers below are shared by the chapter's guide scripts (namespace ch14); the
// room-tree helpers are the shared room-script ones (game/room/room_script.h).
#include <cstddef>

#include "engine/time/routine.h"
#include "engine/time/scheduler.h"
#include "game/room/base_room_part.h"
#include "game/room/room_script.h"

class InitRoom14 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(InitRoom14)
  VEL_INVOKABLE(InitRoom14)

 public:
  // Guide text 1 shows this long before it fades; then the next text follows after kNextStepDelay.
  static constexpr float kFirstTextTime = 3;
  static constexpr float kNextStepDelay = 2;
  // The key in the item bar is pointed at this long after entering at t = 6.
  static constexpr float kToolTipDelay = 0.5f;
  // The flight to the lock (14_0_3) at t = 5, 7, 8, 9.
  static constexpr float kLockFlightTime = 5;
  static constexpr std::size_t kBoxPart = 2;  // go-to part 2: the guide's box, 14_2

  // ---- scene fields ----
  // The tap marker follows the box while the guide waits for it (cleared when the room is left).
  bool needTipClick = true;
  // The marker routine (showGotoRoom2) is running.
  bool isRun = false;

  void fields(eng::FieldVisitor& v) override;
  void ready() override;
  void turnOn() override;
  void turnOff() override;

  // t = 6: the item bar may be used; guide text 6; the tap marker on tool 0 in the bar.
  void showTipForTool();
  // The first text fades; the next step follows after kNextStepDelay.
  void hideInfoStep();
  // Guide text 2; the box opened; at t <= 2 the tap marker starts following it.
  void showNextStep();

 private:
  // Every frame while needTipClick: the tap marker over the box.
  eng::Routine showGotoRoom2();
  void stopGotoRoom2();
  eng::RoutineId gotoRoom2_ = 0;
};

namespace ch14 {

// ---- the guide ----
inline constexpr int kGuideOver = 10;
// The guide's step (the game state's isTStep); kGuideOver without a game state.
int guideStep();
void setGuideStep(int t);
// Guide text n on the guide panel / the panel faded out (nothing without a panel).
void showGuide(int text);
void hideGuide();
// The chapter controller's back permission (see above).
void setBackAllowed(bool allowed);

}  // namespace ch14
