#pragma once
// A drawer on a track, pulled by its handle: KestRoomDragPath with a handle that turns
// while the finger is down, and a short stop while the drawer is locked.
//
// At every turn-on the track's point 1 becomes (0, 0, -0.38) when canFinish is set, or
// (0, 0, -0.06) when not (a locked drawer only gives a little), and the goal is the
// track's last point. The room script unlocks it by setting canFinish before turning it on
// again. At the goal with canFinish the handle is let go and the step completes; a locked
// drawer never completes.
//
// Sounds: the loop sliderSndName while the drawer moves; hitSndName when a move of more
// than 0.01 in world height ends at the goal or at the start; bashouHitSnd when the
// handle is back at rest. Restored finished: at (0, 0, -0.38).
#include <string>

#include "game/components/drag_handle.h"
#include "game/components/kest_room_drag_path.h"

class KestRoomDragPathBaShou : public KestRoomDragPath {
  VEL_TYPE(KestRoomDragPathBaShou)

 public:
  static constexpr eng::Vec3 kOpenStop{0, 0, -0.38f};
  static constexpr eng::Vec3 kLockedStop{0, 0, -0.06f};
  // A move higher than this (world units) ending at a stop sounds the hit.
  static constexpr float kHitHeight = 0.01f;

  KestRoomDragPathBaShou();

  // ---- scene fields (after KestRoomDragPath's) ----
  std::string bashouHitSnd = "varn_hit_limit_0";
  DragHandle handle;  // "bashou", "bashouTar", "bashouInit", "bounceDir"

  void fields(eng::FieldVisitor& v) override;

  void ready() override;
  void turnOn() override;
  BaseTouchObject* onDown(const eng::Finger& f) override;
  void onUp(const eng::Finger& f) override;
  void doSaveFinish() override;

  void UpdateTranslation() override;
  void checkWin() override { checkWin(true); }
  void checkWin(bool canPlaySnd);
  // The handle is back at rest: its hit sound and kick.
  void Bounce();
};
