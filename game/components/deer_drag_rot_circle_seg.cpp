/*
 * Supplies two differences to the shared segment dial: one more scene field, and the pointer
 * position as a sweep's start.
 */
#include "game/components/deer_drag_rot_circle_seg.h"

#include "engine/scene/world.h"
#include "game/components/primary_pointer.h"

void DeerDragRotCircleSeg::fields(eng::FieldVisitor& v) {
  SegmentDial::fields(v);
  v.field("hitSndName", hitSndName);
}

eng::Vec2 DeerDragRotCircleSeg::previousPosition(const eng::Finger& f) const {
  return primaryPointer(world(), f.screenPosition);
}
