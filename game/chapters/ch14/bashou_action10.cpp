/*
 * Registers a turning handle's scene fields, picks the object that turns and reports setup values
 * that would make it misbehave.
 */
#include "game/chapters/ch14/bashou_action10.h"

#include "engine/util/log.h"

void BashouAction10::fields(eng::FieldVisitor& v) {
  BaseActionItem::fields(v);
  v.field("Axis", Axis);
  v.field("Dampening", Dampening);
  v.field("ruyiZhuan", ruyiZhuan);
  v.field("screenCenterPos", screenCenterPos);
  v.field("startx", startx);
  v.field("starty", starty);
  v.field("rotDis", rotDis);
  v.field("curRotDis", curRotDis);
  v.field("tempDis", tempDis);
  // The finger's offsets are plain screen vectors here.
  eng::Vec2 n(newv), o(oldv);
  // The visitor works on two-component copies, so they are copied back afterwards to keep what it
  // may have read; z becomes 0.
  v.field("newv", n);
  v.field("oldv", o);
  newv = eng::Vec3(n, 0);
  oldv = eng::Vec3(o, 0);
  v.field("cam", cam);
  v.field("isDrag", isDrag);
  v.field("sndIndex", sndIndex);
  v.field("sndSegment", sndSegment);
  v.field("passData", passData);
  v.field("hitSnd", hitSnd);
}

// Without ruyiZhuan the handle's own object turns, so a missing reference changes the pivot but
// not the input.
eng::SceneObject* BashouAction10::turnedPart() { return ruyiZhuan ? ruyiZhuan.get() : object(); }

void BashouAction10::prepareMore() {
  if (!ruyiZhuan) eng::log::error(who(), ": ruyiZhuan is not set; the handle turns itself about its own centre");
  if (passData <= 0)
    eng::log::warning(who(), ": passData ", passData, " is reached at the start; the first turn completes it");
}
