/*
 * Adds the rest sound to the fields that SegmentDial lists.
 */
#include "game/components/base_drag_rot_circle_seg.h"

void BaseDragRotCircleSeg::fields(eng::FieldVisitor& v) {
  SegmentDial::fields(v);
  v.field("passSegSnd", passSegSnd);
}
