#pragma once
// The segmented dial: turned by circling the finger around its centre on the screen, it
// snaps on release to the nearest multiple of Segment and finishes its step when it comes to
// rest on tarIndex, with passSegSnd. Clicks every 5 degrees with
// "FOY_Box_HoloDial_Vert stop_at_segment". The rules are in segment_dial.h.
#include <string>

#include "game/components/segment_dial.h"

class BaseDragRotCircleSeg : public SegmentDial {
  VEL_TYPE(BaseDragRotCircleSeg)

 public:
  static constexpr const char* kClickSound = "FOY_Box_HoloDial_Vert stop_at_segment";
  static constexpr float kClickSpacing = 5;

  // Sound when the dial comes to rest on tarIndex.
  std::string passSegSnd = "FOY_Box_HoloDial_Vert change_segment_click";

  BaseDragRotCircleSeg() { sndSegment = kClickSpacing; }
  void fields(eng::FieldVisitor& v) override;

 protected:
  const char* clickSound() const override { return kClickSound; }
  float defaultClickSpacing() const override { return kClickSpacing; }
  const std::string& restSound() const override { return passSegSnd; }
};
