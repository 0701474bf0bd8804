#include "game/chapters/ch14/ba_gua_game.h"

#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/components/dial_math.h"
#include "game/components/primary_pointer.h"

VEL_INVOKES(BaGuaGame, BaseActionItem, VEL_CALL(tipFinish))

// ---- the dial ----

void BaGuaItem::fields(eng::FieldVisitor& v) {
  BaseTouchObject::fields(v);
  segmentFields(v, nullptr);
  v.field("sndName", sndName);
  v.field("game", game);
  v.field("k", k);
  v.field("fric", fric);
  v.field("force", force);
}

void BaGuaItem::ready(int initIndex) {
  cam = eng::Camera::main(world());
  checkTurning(object()->name() + " BaGuaItem", kFallbackSegment, eng::Vec3(0, 1, 0), kClickSpacing, false);
  // The scene pose is segment 0; a second ready starts from it again instead of adding up.
  if (!hasRestPose_) {
    restPose_ = object()->localRotation();
    hasRestPose_ = true;
  }
  isDrag = isBack = false;
  checkIndex = tempIndex = initIndex;
  rotDis = curRotDis = Segment * float(initIndex);
  // Clicks count from the start segment: the first move does not click unless it passes a step.
  sndIndex = DialMath::clickIndex(curRotDis, sndSegment);
  object()->setLocalRotation(restPose_);
  turnDial(curRotDis);
}

BaseTouchObject* BaGuaItem::onDown(const eng::Finger& f) {
  // A solved puzzle's dials stay where they are (and its step is not completed again).
  if (BaGuaGame* g = game.get(); g && g->hasFinish) return nullptr;
  if (!findCamera(world())) {
    eng::log::error(object()->name(), " BaGuaItem: no main camera to find the dial's centre on the screen");
    return nullptr;
  }
  grabSegment(world(), object()->position(), f);
  return this;
}

void BaGuaItem::onDrag(const eng::Finger& f) {
  if (!isDrag) return;  // the hint took the dial over
  dragBy(f, primaryPointer(world(), f.screenPosition));
}

void BaGuaItem::onUp(const eng::Finger&) {
  // A release after the hint took the dial over (input off lets the finger go) would send
  // the dial back to the finger's segment.
  if (!isDrag) return;
  snap();
}

void BaGuaItem::lateUpdate() { lateStep(world().time().deltaTime); }

void BaGuaItem::glideEnded() {
  // The shown angle stays within one turn; the pose is the same.
  curRotDis = rotDis = Segment * float(checkIndex);
  sndIndex = DialMath::clickIndex(curRotDis, sndSegment);
  if (BaGuaGame* g = game.get()) g->checkWin();
}

void BaGuaItem::pass(int tarIndex) {
  const bool wasTurned = isDrag;
  isDrag = false;
  if (checkIndex == tarIndex && !wasTurned) return;
  // The dial rests on the target segment once the glide ends.
  tempIndex = checkIndex = tarIndex;
  rotDis = Segment * float(tarIndex);
  mVelocity = 0;
  isBack = true;
  eng::log::info(curRotDis, "  pass:", rotDis, object()->name());
}

void BaGuaItem::setTouchable(bool on) {
  if (needInit) initCol();
  if (col) col->setEnabled(on);
}

void BaGuaItem::turnDial(float angle) { object()->rotate(Axis, angle, eng::Space::Self); }

// ---- the puzzle ----

void BaGuaGame::fields(eng::FieldVisitor& v) {
  BaseActionItem::fields(v);
  v.field("item0", item0);
  v.field("item1", item1);
  v.field("item2", item2);
  v.field("item3", item3);
  v.field("isPass", isPass);
}

void BaGuaGame::ready() {
  gameType = true;
  const std::array<BaGuaItem*, 4> dials = items();
  for (std::size_t i = 0; i < dials.size(); ++i) {
    BaGuaItem* d = dials[i];
    if (!d) {
      eng::log::error(object()->name(), " BaGuaGame: item", i, " is not set; the puzzle can be solved only by the hint");
      continue;
    }
    d->game = this;
    d->ready(kStartSegment[i]);
    if (kStartSegment[i] >= d->offNum || kTargetSegment[i] >= d->offNum)
      eng::log::warning(object()->name(), " BaGuaGame: item", i, " has ", d->offNum, " segments (Segment ", d->Segment,
                        "), too few for its start ", kStartSegment[i], " and target ", kTargetSegment[i],
                        "; the puzzle can be solved only by the hint (Segment 45 gives eight)");
  }
}

void BaGuaGame::turnOn() {
  setOn();
  for (BaGuaItem* d : items())
    if (d) d->setTouchable(true);
}

void BaGuaGame::turnOff() {
  setOff();
  for (BaGuaItem* d : items())
    if (d) d->setTouchable(false);
}

void BaGuaGame::checkWin() {
  if (isPass || hasFinish) return;
  const std::array<BaGuaItem*, 4> dials = items();
  for (std::size_t i = 0; i < dials.size(); ++i)
    if (!dials[i] || !dials[i]->restsOn(kTargetSegment[i])) return;
  eng::log::info("win win win .....");
  finishStep();
  turnOff();
}

void BaGuaGame::showTip() {
  if (hasFinish) return;
  isPass = true;
  setCanotClick();
  const std::array<BaGuaItem*, 4> dials = items();
  for (std::size_t i = 0; i < dials.size(); ++i)
    if (dials[i]) dials[i]->pass(kTargetSegment[i]);
  invoke("tipFinish", kTipFinishDelay);
}

void BaGuaGame::tipFinish() {
  finishStep();
  turnOff();
}
