/*
 * Gives the one-way crank a separate part to turn and checks the scene's settings; dragging,
 * easing and completion stay in the base class.
 */
#include "game/puzzles/bashou_action10.h"

#include "engine/util/log.h"

void BashouAction10::fields(eng::FieldVisitor& v) {
  BaseActionItem::fields(v);
  v.field("Axis", Axis);
  v.field("Dampening", Dampening);
  v.field("ruyiZhuan", ruyiZhuan);
  // The finger's offsets are plain screen vectors here.
  dragFields(v, Offsets::Vec2);
  v.field("isDrag", isDrag);
  v.field("sndIndex", sndIndex);
  v.field("sndSegment", sndSegment);
  v.field("passData", passData);
  v.field("hitSnd", hitSnd);
}

// The base class uses this result both as the centre of the finger's sweep and as the object to
// rotate, without a null check, so it falls back to the handle itself.
eng::SceneObject* BashouAction10::turnedPart() { return ruyiZhuan ? ruyiZhuan.get() : object(); }

void BashouAction10::prepareMore() {
  if (!ruyiZhuan) eng::log::error(who(), ": ruyiZhuan is not set; the handle turns itself about its own centre");
  if (passData <= 0)
    eng::log::warning(who(), ": passData ", passData, " is reached at the start; the first turn completes it");
}
