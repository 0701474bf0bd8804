#pragma once
// Chapter 14: the scripts of the city tower's sub-parts (14_0_2_0 ... 14_0_2_7 and the
// puzzle parts under 14_0_2_1 ... 14_0_2_3). Each one reports a solved step of its own to the
// tower's stage player (Room1402, "14_0_2") or to the part above it, passing isNow on, and a
// few gate their later items or play a short scene of their own.
//
// Also the small helpers the chapter 14 room scripts of this family share: updates by id,
// go-to parts on and off, gates, animators put at the end of their state and the glow of the
// "qiangdu" material value.
#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/time/routine.h"
#include "game/room/base_room_part.h"

namespace eng {
class Animator;
class Timeline;
class World;
}  // namespace eng
class Tesh_CameraPath;

namespace ch14 {

// The speed of the chapter's scripted scenes (camera flights and their timelines).
inline constexpr float kSceneSpeed = 1.75f;

// Sends update `n` to the part with this id, passing isNow on; a missing part is logged.
void sendUpdate(const std::string& id, int n, bool isNow);
// Go-to part i of `owner` may (on) or may not be entered. Switched at once when `owner` is
// the current part; otherwise its next turnOn applies it.
void setGoto(BaseRoomPart* owner, std::size_t i, bool on);
// Item i of `owner`: not ready (a gate, from ready()), or ready again.
void holdItem(BaseRoomPart* owner, std::size_t i);
void readyItem(BaseRoomPart* owner, std::size_t i);
void setShown(eng::SceneObject* o, bool shown);
// The animator plays its current state (else its default state, else its first) at the
// state's end, and the pose is applied now, in this frame.
void playCurrentStateAtEnd(eng::Animator* an);
// A camera flight from where the camera is, `scale` times as fast as authored; a missing
// path is logged.
void playPath(Tesh_CameraPath* path, float scale, const char* what);
// The timeline from `start` (to `end`, 0: its end) at `speed`, through the scene's timeline
// player; restored: held at `time` (0: its end).
void playTimeline(eng::Timeline* tl, float start, float end, float speed, const char* what);
void holdTimelineAt(eng::Timeline* tl, float time, const char* what);
// Every game-time `kGlowStep` for kGlowSeconds: t grows by the frame time and each renderer
// gets "qiangdu" = 1 - cos(15 t).
inline constexpr float kGlowSeconds = 3.0f;
inline constexpr float kGlowStep = 0.05f;
inline constexpr const char* kGlowValue = "qiangdu";
eng::Routine qiangduGlow(eng::World& world, std::vector<eng::Ref<eng::MeshRenderer>> renderers);

}  // namespace ch14

// The tower's sub-parts are close views: the camera 2 units out, pitch up to 40, yaw from -45
// to 45, both locked.
class TowerSubPart : public BaseRoomPart {
 public:
  TowerSubPart();
};

// 14_0_2_0: the ring puzzle solved: tower stage 1.
class Room14020 : public TowerSubPart {
  VEL_ROOM_SCRIPT(Room14020)

 public:
  void step0(bool isNow) override;
};

// 14_0_2_1_0: the block puzzle solved: its part 14_0_2_1 takes the camera back.
class Room140210 : public TowerSubPart {
  VEL_ROOM_SCRIPT(Room140210)

 public:
  void step0(bool isNow) override;
};

// The parts above the three puzzle parts: on update0 the camera climbs back up to this part
// (live) and then the tower plays its next stage; restored, the stage follows at once.
class TowerClimbBack : public TowerSubPart {
 protected:
  void climbBack(int towerUpdate, bool isNow);
};

// 14_0_2_1: after the block puzzle, tower stage 2.
class Room14021 : public TowerClimbBack {
  VEL_ROOM_SCRIPT(Room14021)

 public:
  void update0(bool isNow);
};

// 14_0_2_2_0: the shell puzzle solved.
class Room140220 : public TowerSubPart {
  VEL_ROOM_SCRIPT(Room140220)

 public:
  void step0(bool isNow) override;
};

// 14_0_2_2: after the shell puzzle, tower stage 3.
class Room14022 : public TowerClimbBack {
  VEL_ROOM_SCRIPT(Room14022)

 public:
  void update0(bool isNow);
};

// 14_0_2_3_0: the piston puzzle solved.
class Room140230 : public TowerSubPart {
  VEL_ROOM_SCRIPT(Room140230)

 public:
  void step0(bool isNow) override;
};

// 14_0_2_3: after the piston puzzle, tower stage 4.
class Room14023 : public TowerClimbBack {
  VEL_ROOM_SCRIPT(Room14023)

 public:
  void update0(bool isNow);
};

// 14_0_2_4: item 1 (the screw-top lid) waits for item 0; the lid freed: tower stage 5.
class Room14024 : public TowerSubPart {
  VEL_ROOM_SCRIPT(Room14024)

 public:
  void ready() override;
  void step0(bool isNow) override;
  void step1(bool isNow) override;
};

// 14_0_2_5: tower stage 6; the two cover plates go, and live the two renderers glow.
class Room14025 : public TowerSubPart {
  VEL_ROOM_SCRIPT(Room14025)

 public:
  eng::Ref<eng::SceneObject> gaiban0, gaiban1;
  // The glowing renderers, and their materials (taken in ready).
  eng::Ref<eng::MeshRenderer> meshRenderer0, meshRenderer1;
  eng::Ref<eng::MeshRenderer> material0, material1;

  void fields(eng::FieldVisitor& v) override;
  void ready() override;
  void step0(bool isNow) override;
};

// 14_0_2_6: tower stage 7.
class Room14026 : public TowerSubPart {
  VEL_ROOM_SCRIPT(Room14026)

 public:
  void step0(bool isNow) override;
};

// 14_0_2_7: the tower's side door. Items 1 and 2 wait for the one before; the last one
// closes the tower (its update8), opens the drawer of 14_0_5 and, live, flies along the
// left side while the right side opens; at the end of that flight the courtyard puts the
// tower away (14_0 update4).
class Room14027 : public TowerSubPart {
  VEL_ROOM_SCRIPT(Room14027)

 public:
  eng::Ref<eng::Animator> animator;
  eng::Ref<Tesh_CameraPath> leftSidePath;
  eng::Ref<eng::Timeline> rightSideOpen;

  void fields(eng::FieldVisitor& v) override;
  void ready() override;
  void step0(bool isNow) override;
  void step1(bool isNow) override;
  void step2(bool isNow) override;
  // The end of leftSidePath.
  void endCall();
};
