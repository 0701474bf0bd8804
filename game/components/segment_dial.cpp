/*
 * Connects the shared segment dragging to touch events and step completion. A press prepares the
 * dial if needed and grabs it, drags feed the sweep, and release snaps; lateUpdate moves the dial,
 * and glideEnded decides whether the step is done.
 */
#include "game/components/segment_dial.h"

#include "engine/scene/world.h"
#include "engine/util/log.h"

void SegmentDial::fields(eng::FieldVisitor& v) {
  BaseActionItem::fields(v);
  segmentFields(v, &tarIndex);
}

void SegmentDial::start() {
  // A press may already have prepared the dial; the flag keeps the setup from running twice.
  if (!prepared_) prepare();
}

void SegmentDial::prepare() {
  prepared_ = true;
  sndName = clickSound();
  cam = eng::Camera::main(world());
  checkTurning(object()->name() + " " + typeName(), 90, eng::Vec3(0, 1, 0), defaultClickSpacing(), true);
  if (tarIndex < 0 || tarIndex >= offNum)
    eng::log::warning(object()->name(), " ", typeName(), ": tarIndex ", tarIndex, " is not a segment 0..", offNum - 1,
                      "; the dial can never finish");
}

BaseTouchObject* SegmentDial::onDown(const eng::Finger& f) {
  if (!enabled() || hasFinish) return nullptr;
  if (!prepared_) prepare();
  // Checked before the grab, which needs the camera to place the dial's centre on the screen.
  if (!findCamera(world())) {
    eng::log::error(object()->name(), " ", typeName(), ": no main camera to find the dial's centre on the screen");
    return nullptr;
  }
  playGrabSound();
  grabSegment(world(), object()->position(), f);
  return this;
}

void SegmentDial::onDrag(const eng::Finger& f) { dragBy(f, previousPosition(f)); }

void SegmentDial::onUp(const eng::Finger&) {
  if (!prepared_) prepare();
  snap();
}

void SegmentDial::lateUpdate() { lateStep(world().time().deltaTime); }

void SegmentDial::glideEnded() {
  // Resting on another segment leaves hasFinish unset, so the dial can be grabbed again.
  if (tarIndex == checkIndex) {
    playSnd(restSound());
    finishStep();
  }
}

void SegmentDial::turnDial(float angle) { object()->rotate(Axis, angle, eng::Space::Self); }
