#pragma once
// The handle with linked gears (one_way_crank.h): turned clockwise from its start, three
// full turns (below -1080) complete it. Pushed back it turns back to its start at most, and
// the push that brings it back onto the start knocks ("varn_hit_limit_0"). Each gear of
// `allConn` turns with it about `connDir`, by the handle's change times the gear's ratio in
// `allConnData` (degrees of gear per degree of handle; -2: twice as far, the other way).
//
// Two click counters: "varn_seg1" every `sndSegment` (15) degrees, and between them
// "varn_seg0" every `connSegment` (half of it). At a main step only the main click plays and
// the secondary counter is left behind, so the secondary click follows on the next change.
#include <string>
#include <vector>

#include "game/puzzles/one_way_crank.h"

class BashouAction027 : public OneWayCrank {
  VEL_TYPE(BashouAction027)

 public:
  static constexpr const char* kClickSound = "varn_seg1";
  static constexpr float kPassAngle = -1080;  // three turns clockwise

  eng::Vec3 connDir{0, 1, 0};                     // the gears' axis, in their own axes
  std::vector<eng::Ref<eng::SceneObject>> allConn;  // the linked gears
  std::vector<int> allConnData;                   // each gear's ratio
  int connSndIndex = 0;                           // secondary click counter
  float connSegment = kClickSpacing * 0.5f;       // secondary click spacing (set in ready)
  std::string hitSnd = "varn_hit_limit_0";        // the knock at the start
  std::string connSnd = "varn_seg0";              // the secondary click

  void fields(eng::FieldVisitor& v) override;
  void checkPlaySnd() override;
  float totalAngle() const override { return kPassAngle; }

 protected:
  const char* clickSound() const override { return kClickSound; }
  float take(float s) override { return takeBackToStart(s, -1, hitSnd); }
  bool passed() const override { return curRotDis < kPassAngle; }
  void turnBy(float delta) override;
  void prepareMore() override;
};
