#include "game/interaction/drag_line_tip.h"

void DragLineTip::fields(eng::FieldVisitor& v) {
  v.field("tarDis", tarDis);
  v.field("segDis", segDis);
  v.field("curDis", curDis);
}

void DragLineTip::moveForward(float d) {
  eng::SceneObject* o = object();
  o->setPosition(o->position() + o->rotation() * eng::Vec3(0.0f, 0.0f, d));
}

void DragLineTip::update() {
  // At the end of the sweep (or past it, with scene data that starts there).
  if (curDis >= tarDis) {
    moveForward(-segDis * static_cast<float>(curDis));
    curDis = 0;
  } else {
    ++curDis;
    moveForward(segDis);
  }
}

void DragLineTip::onEnable() {
  if (curDis == 0) return;
  moveForward(-segDis * static_cast<float>(curDis));
  curDis = 0;
}
