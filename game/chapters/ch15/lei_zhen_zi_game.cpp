/*
 * Runs a puzzle in which a dial picks the tile that may be flipped and can also change the state
 * of all tiles. On release onUp chooses a stop, lateUpdate glides to it, and stopDrag shows the
 * new position and calls checkWin; a tapped tile flips through startRot and ends in checkWin too.
 * canDown is the shared lock: startDrag and startRot clear it, and checkWin gives it back unless
 * the puzzle is solved. The hint sets isPass, flips the tiles that are still wrong and finishes
 * through a delayed tipFinish.
 */
#include "game/chapters/ch15/lei_zhen_zi_game.h"

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"
#include "game/components/dial_math.h"
#include "game/components/drag_sound.h"

// ---- the dial ----

void LeiSliderItem::fields(eng::FieldVisitor& v) {
  BaseTouchObject::fields(v);
  v.field("Multiplier", Multiplier);
  v.field("Axis", Axis);
  v.field("Segment", Segment);
  v.field("tempIndex", tempIndex);
  v.field("checkIndex", checkIndex);
  v.field("rotDis", rotDis);
  v.field("curRotDis", curRotDis);
  v.field("sndSegment", sndSegment);
  v.field("sliderSndName", sliderSndName);
  v.field("game", game);
  v.field("k", k);
  v.field("fric", fric);
  v.field("force", force);
}

void LeiSliderItem::init(LeiZhenZiGame* g) {
  game = g;
  const std::string who = object()->path() + " LeiSliderItem: ";
  // The negated test also catches NaN, for which every ordered comparison is false. Segment has to
  // be valid before offNum is derived from it and before onUp snaps with it.
  if (!(Segment > 0) || !std::isfinite(Segment) || Segment > 360) {
    eng::log::error(who, "Segment ", Segment, " is not an angle of one position; using ", kFallbackSegment);
    Segment = kFallbackSegment;
  }
  // The squared length is tested, so an axis shorter than 0.000001 counts as zero; it would give
  // turnBy no direction to turn about.
  if (glm::dot(Axis, Axis) < 1e-12f) {
    eng::log::error(who, "Axis is zero; using (0, 1, 0)");
    Axis = eng::Vec3(0, 1, 0);
  }
  offNum = std::max(1, DialMath::segmentsPerTurn(Segment));
  checkIndex = DialMath::checkIndex(tempIndex, offNum);
}

void LeiSliderItem::turnOn() {
  drag_sound::registerLoop(sliderSndName);
  setOn();
}

void LeiSliderItem::turnOff() {
  // The collider may not have been fetched yet; without this call col could still be null and the
  // dial would stay touchable.
  if (needInit) initCol();
  if (col) col->setEnabled(false);
}

BaseTouchObject* LeiSliderItem::onDown(const eng::Finger&) {
  LeiZhenZiGame* g = game.get();
  if (!g || g->hasFinish) return nullptr;
  // Busy (a glide, a flip, the hint): the puzzle takes the finger and ignores it.
  if (!g->canDown || g->isPass || isBack) return g;
  // Moves the glide target to where the dial stands, so no target from an earlier release is left
  // during the drag.
  rotDis = curRotDis;
  held_ = true;
  drag_sound::registerLoop(sliderSndName);
  g->startDrag();
  return this;
}

void LeiSliderItem::onDrag(const eng::Finger& f) {
  if (held_) RotateX(f.screenDelta.x);
}

void LeiSliderItem::RotateX(float delta) {
  const float d = Multiplier * delta;
  if (d == 0) return;
  if (LeiZhenZiGame* g = game.get()) g->updateItem(d);
  drag_sound::keepPlaying(0);
  // The sum is not wrapped at 360, so onUp gets an index that goes on counting past a full turn;
  // checkIndex holds the matching position on the dial.
  curRotDis += d;
  turnBy(d);
}

void LeiSliderItem::onUp(const eng::Finger&) {
  if (!held_) return;
  held_ = false;
  isBack = true;
  const int n = DialMath::snapIndex(curRotDis, Segment);
  // Has to come before tempIndex is overwritten, as it needs the old stop. It is nonzero after an
  // odd number of stops: from 1 to 4 gives 3 % 2 = 1, from 4 to 2 gives 0, and from 2 to 1 gives
  // -1, which checkWin treats like 1.
  changeIndex = (n - tempIndex) % 2;
  mVelocity = 0;
  // The angle lateUpdate glides to; with Segment 45 and n = 3 it is 135.
  rotDis = Segment * float(n);
  tempIndex = n;
  checkIndex = DialMath::checkIndex(n, offNum);
}

void LeiSliderItem::lateUpdate() {
  if (!isBack) return;
  LeiZhenZiGame* g = game.get();
  // Despite its name, mVelocity holds the next angle, not a speed; the turn for this frame is its
  // difference from the current angle.
  mVelocity = DialMath::glide(curRotDis, rotDis);
  const float step = mVelocity - curRotDis;
  turnBy(step);
  if (g) g->updateItem(step);
  curRotDis = mVelocity;
  drag_sound::keepPlaying(0);
  if (!DialMath::glideSettled(curRotDis, rotDis)) return;
  isBack = false;
  // Once close enough, the dial makes the last bit of the turn in one go and curRotDis takes the
  // exact target, so no error builds up over many releases. The tiles get the same remainder to
  // stay in step with the dial.
  const float rest = rotDis - curRotDis;
  turnBy(rest);
  if (g) g->updateItem(rest);
  curRotDis = rotDis;
  // Comes last, because stopDrag may unlock the puzzle or finish it, and the dial has to be at
  // rest by then.
  if (g) g->stopDrag();
}

void LeiSliderItem::turnBy(float angle) { object()->rotate(Axis, angle, eng::Space::Self); }

// ---- a tile ----

void LeiDownItem::fields(eng::FieldVisitor& v) {
  BaseTouchObject::fields(v);
  v.field("index", index);
  v.field("type", type);
  v.field("game", game);
  v.field("rotDis", rotDis);
}

BaseTouchObject* LeiDownItem::onDown(const eng::Finger&) {
  const LeiZhenZiGame* g = game.get();
  // A tile flips only while the dial points at its index. It returns null even then, since a tap
  // is enough and there is no drag to follow.
  if (g && g->canDown && !g->hasFinish && !g->isPass && g->sliderItem && g->sliderItem->checkIndex == index) startRot();
  return nullptr;
}

void LeiDownItem::startRot() {
  changeType();
  playSnd(kFlipSnd);
  // Locks the dial and the tiles until the flip ends. checkWin then unlocks them or finishes the
  // step, and its 0 leaves the states of the tiles as they are.
  if (LeiZhenZiGame* g = game.get()) g->canDown = false;
  eng::Ref<LeiDownItem> self(this);
  world().tweens().localRotateAdd(object(), rotDis, kFlipSeconds).onComplete([self] {
    LeiDownItem* t = self.get();
    if (LeiZhenZiGame* g = t ? t->game.get() : nullptr) g->checkWin(0);
  });
}

// Changes the state at once and turns the tile over rotT seconds, or immediately when rotT is 0.
// Unlike startRot it never calls checkWin, so the caller has to see to the finish.
void LeiDownItem::pass(float rotT) {
  changeType();
  if (rotT > 0)
    world().tweens().localRotateAdd(object(), rotDis, rotT);
  else
    object()->rotate(rotDis, eng::Space::Self);
}

// 1 becomes 0 and any other value becomes 1, so an odd value from the scene falls into the pair at
// the first change.
void LeiDownItem::changeType() { type = type == 1 ? 0 : 1; }

bool LeiDownItem::flipping() const { return world().tweens().isTweening(object()); }

// ---- the puzzle ----

VEL_INVOKES(LeiZhenZiGame, BaseActionItem, VEL_CALL(tipFinish))

void LeiZhenZiGame::fields(eng::FieldVisitor& v) {
  BaseActionItem::fields(v);
  v.field("sliderItem", sliderItem);
  v.field("allItem", allItem);
  v.field("canDown", canDown);
  v.field("passData", passData);
  v.field("meshRenderer0", meshRenderer0);
  v.field("allTxt", allTxt);
  v.field("allCol", allCol);
  v.field("showqiangdu", showqiangdu);
  v.field("hideqiangdu", hideqiangdu);
}

void LeiZhenZiGame::ready() {
  gameType = true;
  const std::string where = object()->path() + " LeiZhenZiGame: ";
  material0 = meshRenderer0;
  if (!material0) eng::log::error(where, "meshRenderer0 is not set; the eye shows nothing");
  int positions = 0;
  if (LeiSliderItem* dial = sliderItem.get()) {
    dial->init(this);
    positions = dial->offNum;
  } else {
    eng::log::error(where, "sliderItem is not set; the puzzle can be solved only by the hint");
  }
  if (positions > 0 && int(allTxt.size()) < positions)
    eng::log::error(where, "allTxt has ", allTxt.size(), " pictures for the dial's ", positions, " positions");
  if (positions > 0 && int(allCol.size()) < positions)
    eng::log::error(where, "allCol has ", allCol.size(), " colours for the dial's ", positions, " positions");
  if (passData.size() != allItem.size())
    eng::log::error(where, "passData has ", passData.size(), " entries for ", allItem.size(),
                    " tiles; a tile without one is not checked");
  for (std::size_t i = 0; i < passData.size(); ++i)
    if (passData[i] != 0 && passData[i] != 1)
      eng::log::warning(where, "passData[", i, "] = ", passData[i], " is no tile state (0 or 1)");
  for (std::size_t i = 0; i < allItem.size(); ++i) {
    LeiDownItem* t = allItem[i].get();
    if (!t) {
      eng::log::error(where, "allItem[", i, "] is empty");
      continue;
    }
    // Replaces whatever the scene field held, so each tile reports to the puzzle that lists it.
    t->game = this;
    if (positions > 0 && (t->index < 0 || t->index >= positions))
      eng::log::warning(where, "tile ", i, " opens at position ", t->index, ", which the dial never points at (0..",
                        positions - 1, ")");
  }
  curQiangdu = showqiangdu;
  setGlow(curQiangdu);
  showPosition(0);
}

void LeiZhenZiGame::turnOn() {
  BaseActionItem::turnOn();
  for (auto& t : allItem)
    if (t) t->setOn();
  if (LeiSliderItem* dial = sliderItem.get()) dial->turnOn();
}

void LeiZhenZiGame::turnOff() {
  for (auto& t : allItem)
    if (t) t->setOff();
  if (LeiSliderItem* dial = sliderItem.get()) dial->turnOff();
  BaseActionItem::turnOff();
}

void LeiZhenZiGame::updateItem(float offx) {
  // Callers pass the angle the dial has just turned, so the tiles turn along with it, geared by
  // kTileSpin.
  for (auto& t : allItem)
    if (t) t->object()->rotate(eng::Vec3(0, 0, 1), kTileSpin * offx, eng::Space::Self);
}

void LeiZhenZiGame::setGlow(float v) {
  if (eng::MeshRenderer* m = material0.get()) m->setFloat(kGlow, v);
}

void LeiZhenZiGame::showPosition(int i) {
  eng::MeshRenderer* m = material0.get();
  if (!m) return;
  if (i >= 0 && i < int(allCol.size()))
    m->setColor(kEyeColour, allCol[std::size_t(i)].color);
  else
    eng::log::error(object()->path(), " LeiZhenZiGame: no colour for dial position ", i, " (allCol has ", allCol.size(),
                    "); the eye keeps its colour");
  if (i >= 0 && i < int(allTxt.size()))
    m->setTexture(kEyeImage, allTxt[std::size_t(i)]);
  else
    eng::log::error(object()->path(), " LeiZhenZiGame: no picture for dial position ", i, " (allTxt has ", allTxt.size(),
                    "); the eye keeps its picture");
}

void LeiZhenZiGame::startDrag() {
  eng::Scheduler& s = world().scheduler();
  // showEye may still be running from the last release; left alone, it would raise curQiangdu
  // while hideEye lowers it.
  s.stop(showEyeId_);
  curQiangdu = showqiangdu;
  setGlow(curQiangdu);
  canDown = false;
  eng::log::info("hideEye>>>>>>>");
  s.stop(hideEyeId_);
  hideEyeId_ = s.start(this, hideEye());
}

eng::Routine LeiZhenZiGame::hideEye() {
  // The glow drops by 1 a second, so going from 3 to 1 would take about 2 s. The last frame can
  // overshoot, which is why the exact end value is set after the loop.
  while (curQiangdu > hideqiangdu) {
    curQiangdu -= world().time().deltaTime;
    setGlow(curQiangdu);
    co_await eng::nextFrame();
  }
  curQiangdu = hideqiangdu;
  setGlow(curQiangdu);
}

void LeiZhenZiGame::stopDrag() {
  eng::Scheduler& s = world().scheduler();
  // A short drag can end before the fade does. The glow is set to its hidden value first, so the
  // new colour and picture are swapped in at that level and showEye starts from there.
  s.stop(hideEyeId_);
  curQiangdu = hideqiangdu;
  setGlow(curQiangdu);
  const LeiSliderItem* dial = sliderItem.get();
  showPosition(dial ? dial->checkIndex : 0);
  playSnd(kLightSnd);
  s.stop(showEyeId_);
  showEyeId_ = s.start(this, showEye());
  // The win is tested at once, not after showEye, so a new move is possible while the eye is still
  // lighting up.
  checkWin(dial ? dial->changeIndex : 0);
}

eng::Routine LeiZhenZiGame::showEye() {
  co_await eng::waitSeconds(kShowEyeWait);
  while (curQiangdu < showqiangdu) {
    curQiangdu += world().time().deltaTime;
    setGlow(curQiangdu);
    co_await eng::nextFrame();
  }
  curQiangdu = showqiangdu;
  setGlow(curQiangdu);
  eng::log::info("showEye>>>>>>>");
}

bool LeiZhenZiGame::allMatch() const {
  for (std::size_t i = 0; i < allItem.size(); ++i) {
    const LeiDownItem* t = allItem[i].get();
    // An empty slot or a negative target is passed over. With targets 1 and 0 and types 1 and 1,
    // the second tile makes the match fail.
    if (t && target(i) >= 0 && t->type != target(i)) return false;
  }
  return true;
}

void LeiZhenZiGame::checkWin(int changeIndex) {
  // Once the hint has taken over (or the step is done) a late glide or flip counts for nothing.
  if (!playable()) return;
  // An odd number of stops changes the stored state of all tiles, and this must happen before
  // allMatch reads it. Nothing is rotated here, because updateItem has already turned the tiles
  // along with the dial.
  if (changeIndex != 0)
    for (auto& t : allItem)
      if (t) t->changeType();
  if (allMatch()) {
    canDown = false;
    finishStep();
    turnOff();
  } else {
    canDown = true;
  }
}

bool LeiZhenZiGame::busy() const {
  if (const LeiSliderItem* dial = sliderItem.get(); dial && dial->busy()) return true;
  // Any tween on a tile counts, so the turns started by the hint make the puzzle busy as well as a
  // player's flip.
  for (auto& t : allItem)
    if (t && t->flipping()) return true;
  return false;
}

void LeiZhenZiGame::showTip() {
  if (!playable()) return;
  // Set before the tiles start to turn: with isPass on and canDown off, neither the dial nor a
  // tile reacts to a press.
  isPass = true;
  canDown = false;
  setCanotClick();
  playSnd(LeiDownItem::kFlipSnd);
  for (std::size_t i = 0; i < allItem.size(); ++i)
    if (LeiDownItem* t = allItem[i].get(); t && target(i) >= 0 && t->type != target(i)) t->pass(LeiDownItem::kFlipSeconds);
  // The step is finished by this delayed call, because pass reports nothing when its turn ends.
  // The name has to match the VEL_CALL entry above.
  invoke("tipFinish", kTipFinishDelay);
}

void LeiZhenZiGame::tipFinish() {
  finishStep();
  turnOff();
}

// Turns the wrong tiles at once with pass(0), so no tween is started. The dial and the eye are
// left as they are, and finishStep is not called.
void LeiZhenZiGame::doSaveFinish() {
  canDown = false;
  for (std::size_t i = 0; i < allItem.size(); ++i)
    if (LeiDownItem* t = allItem[i].get(); t && target(i) >= 0 && t->type != target(i)) t->pass(0);
  turnOff();
  eng::log::info(object()->name(), "::doSaveFinish");
}
