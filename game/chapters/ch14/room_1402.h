#pragma once
// Chapter 14, part 14_0_2: the city tower rising in the courtyard, stage by stage. Each stage
// is sent by the part that finished it (update0 ... update7): the stage's go-to part opens
// (the one before it closes), and live a camera flight (chengLouPath[stage]) and the
// stage's segment of the tower's timeline (chengLou, from timeList[stage].start to .end)
// play together at 1.75 times their speed. Restored, the timeline is held at the stage's end
// and the flight's end call runs at once, without sound. update8 closes the last go-to part.
//
// End calls of the flights: stage 1 brings the eight blocks of the block puzzle out, stage 2
// turns the shell puzzle half round, stage 6 swaps the rising tower for the lowered, whole
// one, stage 7 takes the roof away.
#include <vector>

#include "engine/anim/timeline.h"
#include "game/chapters/ch14/tower2_game.h"
#include "game/room/base_room_part.h"
#include "game/room/tesh_camera_path.h"

class Room1402 : public BaseRoomPart {
  VEL_ROOM_SCRIPT(Room1402)

 public:
  // Start and end (seconds) of one stage's segment of chengLou.
  struct StageTime {
    float start = 0;
    float end = 0;
    void fields(eng::FieldVisitor& v);
  };
  static constexpr int kStages = 8;
  static constexpr const char* kMoveSnd = "varn_stone_move";
  // The shell puzzle's half turn at the end of stage 2.
  static constexpr float kShellTurnSeconds = 1.4f;
  static inline const eng::Vec3 kShellTurn{0, 0, 180};
  // The segments as authored in the tower's timeline (147.16 s in all).
  static const std::vector<StageTime>& defaultTimeList();

  // ---- scene fields ----
  eng::Ref<eng::Timeline> chengLou;
  std::vector<eng::Ref<Tesh_CameraPath>> chengLouPath;  // one flight per stage
  eng::Ref<eng::SceneObject> tower0, tower1, tower2, tower3;  // the four tower puzzles' bodies
  eng::Ref<eng::SceneObject> allTower;  // the assembled tower, shown when stage 6 ends
  eng::Ref<eng::SceneObject> shengLou, jiangLou, louDing;  // rising tower, lowered tower, roof
  std::vector<StageTime> timeList = defaultTimeList();
  eng::Ref<Tower2Game> tower2Game;
  eng::Ref<eng::SceneObject> tower3Game;  // the shell puzzle's object

  // ---- state ----
  int step = -1;           // the stage being shown (-1: none yet)
  bool isPlayNow = false;  // the stage is played live

  void fields(eng::FieldVisitor& v) override;
  void ready() override;
  void step0(bool isNow) override {}
  void update0(bool isNow);
  void update1(bool isNow) { nextStage(1, isNow); }
  void update2(bool isNow) { nextStage(2, isNow); }
  void update3(bool isNow) { nextStage(3, isNow); }
  void update4(bool isNow) { nextStage(4, isNow); }
  void update5(bool isNow) { nextStage(5, isNow); }
  void update6(bool isNow) { nextStage(6, isNow); }
  void update7(bool isNow) { nextStage(7, isNow); }
  void update8(bool isNow);
  // Plays stage `step`: live the flight and the timeline segment, restored their end.
  void playPath(bool isNow);

  // ---- end calls of the stage flights ----
  void path1EndCall();
  void path2EndCall();
  void lastSecPathEnd();
  void lastPathEnd();

 private:
  // Go-to part k - 1 closes, k opens; stage k plays.
  void nextStage(int k, bool isNow);
  // The end call of a stage's flight (none for stages 0, 3, 4 and 5).
  using EndCall = void (Room1402::*)();
  static EndCall endCallOf(int stage);
};
