#pragma once
// The segmented dial with a knock: the rules of segment_dial.h, with these differences from
// BaseDragRotCircleSeg. Every press that takes the finger plays hitSndName, also when the
// finger then does not move; clicks come every 15 degrees with "HUB_Urn_DIAL click_08";
// the previous finger position of a sweep is the platform's pointer position; coming to rest
// on tarIndex plays hitSndName.
#include <string>

#include "game/components/segment_dial.h"

class DeerDragRotCircleSeg : public SegmentDial {
  VEL_TYPE(DeerDragRotCircleSeg)

 public:
  static constexpr const char* kClickSound = "HUB_Urn_DIAL click_08";
  static constexpr float kClickSpacing = 15;

  // The knock of the press and of coming to rest on tarIndex.
  std::string hitSndName = "HUB_Urn_DIAL hit_limit";

  DeerDragRotCircleSeg() { sndSegment = kClickSpacing; }
  void fields(eng::FieldVisitor& v) override;

 protected:
  const char* clickSound() const override { return kClickSound; }
  float defaultClickSpacing() const override { return kClickSpacing; }
  void playGrabSound() override { playSnd(hitSndName); }
  const std::string& restSound() const override { return hitSndName; }
  eng::Vec2 previousPosition(const eng::Finger& f) const override;
};
