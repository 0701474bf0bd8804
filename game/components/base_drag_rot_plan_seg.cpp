/*
 * Collects drags as a pending rotation and pays it out over the following frames. RotateAB() adds
 * to remainingDelta and update() moves a share of it onto the part; both work in the part's local
 * rotation and multiply on the right, because quaternion products depend on their order.
 */
#include "game/components/base_drag_rot_plan_seg.h"

#include "engine/scene/world.h"
#include "engine/util/log.h"

void BaseDragRotPlanSeg::fields(eng::FieldVisitor& v) {
  BaseActionItem::fields(v);
  v.field("Target", Target);
  v.field("Space", Space);
  v.field("AxisA", AxisA);
  v.field("AxisB", AxisB);
  v.field("Multiplier", Multiplier);
  v.field("Dampening", Dampening);
  v.field("ScaleByTime", ScaleByTime);
}

void BaseDragRotPlanSeg::start() {
  if (Space != RotSpace::World && Space != RotSpace::Self) {
    eng::log::error(object()->name(), " BaseDragRotPlanSeg: Space ", static_cast<int>(Space),
                    " is neither World (0) nor Self (1); using World");
    Space = RotSpace::World;
  }
}

eng::SceneObject* BaseDragRotPlanSeg::part() const {
  eng::SceneObject* t = Target.get();
  return t ? t : object();
}

void BaseDragRotPlanSeg::onDrag(const eng::Finger& f) { RotateAB(f.screenDelta.x, f.screenDelta.y); }

void BaseDragRotPlanSeg::RotateAB(float dx, float dy) {
  if (ScaleByTime) {
    const float dt = world().time().deltaTime;
    dx *= dt;
    dy *= dt;
  }
  eng::SceneObject* p = part();
  // The part is really turned and read back, which lets rotate() deal with the chosen space;
  // inverse(r0) * r1 is then the turn alone, and the old pose is restored at the end.
  const eng::Quat r0 = p->localRotation();
  const eng::Space space = Space == RotSpace::Self ? eng::Space::Self : eng::Space::World;
  p->rotate(AxisA, dx * Multiplier, space);
  p->rotate(AxisB, dy * Multiplier, space);
  const eng::Quat r1 = p->localRotation();
  remainingDelta = remainingDelta * glm::inverse(r0) * r1;
  p->setLocalRotation(r0);
}

void BaseDragRotPlanSeg::update() {
  // q is what stays pending after this frame. With 40 degrees pending and a factor of 0.25, q is
  // 30 degrees and the part turns by 10.
  const eng::Quat q =
      eng::slerpShortest(remainingDelta, eng::Quat(1, 0, 0, 0), eng::dampingFactor(Dampening, world().time().deltaTime));
  eng::SceneObject* p = part();
  p->setLocalRotation(p->localRotation() * glm::inverse(q) * remainingDelta);
  remainingDelta = q;
}
