/*
 * Runs a puzzle of four blocks that slide along two-point tracks between a turning shell and a
 * core. A Tower3Item asks checkCanMove before a drag, follows the finger in UpdateTranslation and
 * on release glides to the nearer end, where setIn or setOut gives it its new parent. A press on
 * the puzzle itself turns the shell and advances the facings of the blocks still out. canDown
 * shuts out new moves while a glide or turn runs. The hint plays the same glides under isPass, and
 * the restore sets the end poses directly.
 */
#include "game/chapters/ch14/tower3_game.h"

#include <cmath>

#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"
#include "game/components/damped_drag.h"
#include "game/components/drag_sound.h"
#include "game/room/kest_touch_manager.h"

namespace {

float dist2(const eng::Vec3& a, const eng::Vec3& b) { return glm::dot(a - b, a - b); }

}  // namespace

// ---- the track ----

eng::Vec3 Tower3Track::worldPoint(std::size_t i) const {
  // Point 0 is the out end, point 1 the in end. The result follows the track object's present
  // pose, so it must be asked for again after the shell has turned.
  eng::SceneObject* o = object.get();
  const eng::Vec3 p = i < line.points.size() ? line.points[i] : eng::Vec3(0.0f);
  return o ? o->transformPoint(p) : p;
}

// ---- a block ----

void Tower3Item::fields(eng::FieldVisitor& v) {
  BaseTouchObject::fields(v);
  v.field("path", path);
  v.field("Dampening", Dampening);
  v.field("dirType", dirType);
  v.field("isIn", isIn);
  v.field("autoSpd", autoSpd);
  v.field("canDrag", canDrag);
}

eng::SceneObject* Tower3Item::block() const { return finalTransform ? finalTransform.get() : object(); }

void Tower3Item::init(int v, Tower3Game* g, eng::SceneObject* marker) {
  id = v;
  game = g;
  tarObj = marker;
  eng::SceneObject* o = object();
  if (dirType < 0 || dirType > 3) {
    // The remainder keeps the sign of dirType, so 4 is added before the second one: -1 gives 3,
    // and 6 gives 2.
    const int wrapped = ((dirType % 4) + 4) % 4;
    eng::log::error(o->path(), " Tower3Item: dirType ", dirType, " is not a facing 0..3; using ", wrapped);
    dirType = wrapped;
  }
  // The parent and local poses stored here are what reset goes back to, so init must run before
  // the block or its track is moved.
  tempPart = o->parent();
  initPos = o->localPosition();
  initRot = o->localRotation();
  if (eng::SceneObject* t = track()) {
    pathinitPos = t->localPosition();
    pathinitRot = t->localRotation();
  } else {
    eng::log::error(o->path(), " Tower3Item: the track has no object; the block cannot slide");
  }
  if (path.line.count() < 2)
    eng::log::error(o->path(), " Tower3Item: the track needs two points (out, in), it has ", path.line.count());
  finalTransform = o;
  curCamera = KestTouchManager::touchCamera(world());
}

void Tower3Item::stopGlide() { world().tweens().killAll(block()); }

// Takes block and track back under their first parent with their starting poses. The tweens are
// dropped first, or a glide still running would pull the block away again.
void Tower3Item::reset() {
  stopGlide();
  eng::SceneObject* o = block();
  eng::SceneObject* parent = tempPart.get();
  o->setParent(parent, false);
  o->setLocalPosition(initPos);
  o->setLocalRotation(initRot);
  if (eng::SceneObject* t = track()) {
    world().tweens().killAll(t);
    t->setParent(parent, false);
    t->setLocalPosition(pathinitPos);
    t->setLocalRotation(pathinitRot);
  }
  deltaDifference = eng::Vec2(0.0f);
  remainingDelta = eng::Vec3(0.0f);
  canMove = false;
  canDrag = false;
  isIn = false;
}

void Tower3Item::end() {
  stopGlide();
  // Uses the track's pose at this moment, so a block that rides with the shell must be placed
  // after the shell has turned.
  block()->setPosition(path.worldPoint(1));
  remainingDelta = eng::Vec3(0.0f);
  isIn = true;
}

// The target is a world position fixed at the start, so the track must stand still during the
// glide. The Ref lets the end callback do nothing when the block is gone.
void Tower3Item::glideTo(const eng::Vec3& to, float seconds, void (Tower3Game::*then)(Tower3Item*)) {
  eng::Ref<Tower3Item> self(this);
  world().tweens().move(block(), to, seconds).onComplete([self, then] {
    Tower3Item* b = self.get();
    if (b && b->game) (b->game.get()->*then)(b);
  });
}

void Tower3Item::runPass() {
  glideTo(path.worldPoint(1), 0.35f, &Tower3Game::setIn);
}

BaseTouchObject* Tower3Item::onDown(const eng::Finger&) {
  Tower3Game* g = game.get();
  canMove = g && g->checkCanMove(this);
  if (canMove) return this;
  return g;  // the puzzle takes the press and ignores it
}

void Tower3Item::onUp(const eng::Finger&) {
  deltaDifference = eng::Vec2(0.0f);
  if (!canDrag || !canMove) return;
  canMove = false;
  Tower3Game* g = game.get();
  if (!g || !track() || path.line.count() < 2) return;
  remainingDelta = eng::Vec3(0.0f);  // the glide takes over from here
  const eng::Vec3 at = block()->position();
  const float a = std::sqrt(dist2(at, path.worldPoint(0)));
  const float b = std::sqrt(dist2(at, path.worldPoint(1)));
  // Shut until the glide ends in setIn or setOut, so that no second block and no button press can
  // come in between.
  g->canDown = false;
  const float speed = autoSpd > 0 ? autoSpd : 0.1f;
  // To the nearer end: out (point 0) when closer to it, else in (point 1).
  isIn = !(a < b);
  const float d = isIn ? b : a;
  // Distance over speed gives the time: 0.1 from the chosen end at speed 0.1 makes a 1 s glide and
  // a sound count of 55. Equal distances go in.
  glideTo(path.worldPoint(isIn ? 1 : 0), d / speed, isIn ? &Tower3Game::setIn : &Tower3Game::setOut);
  if (d > 0.01f) g->playSlideSnd(eng::roundHalfEven(d / speed * 55));
}

void Tower3Item::update() {
  const bool held = finger && canMove;
  dampedDragFrame(block(), remainingDelta, Dampening, world().time().deltaTime, held, [this] { UpdateTranslation(); });
  // Without this, a remainder from one drag would make the block jump at the start of the next.
  if (!held) deltaDifference = eng::Vec2(0.0f);
}

eng::Camera* Tower3Item::camera() {
  if (eng::Camera* c = KestTouchManager::touchCamera(world())) curCamera = c;
  return curCamera.get();
}

eng::Vec2 Tower3Item::screenOf(const eng::Vec3& w) {
  eng::Camera* c = camera();
  if (!c) return eng::Vec2(0.0f);
  return eng::Vec2(c->worldToScreenPoint(w, world().platform().screenSize()));
}

// The position comes in and goes out in world space, while the search starts from a point in the
// track's local space; toWorld is handed over because the ray is in world space. On failure the
// position keeps its value and isSide becomes true.
bool Tower3Item::tryConvert(eng::Vec3& position, eng::Vec2 screenPoint) {
  eng::Camera* c = camera();
  eng::SceneObject* t = track();
  if (!c || !t || path.line.count() == 0) {
    isSide = true;
    return false;
  }
  const eng::Ray ray = c->screenPointToRay(screenPoint, world().platform().screenSize());
  const eng::Mat4 toWorld = t->localToWorld();
  const eng::Vec3 from = t->inverseTransformPoint(position);
  const std::optional<eng::Vec3> p = path.line.closestToRay(ray, from, kMaxStep, toWorld);
  isSide = !p;
  if (!p) return false;
  position = t->transformPoint(*p);
  return true;
}

void Tower3Item::UpdateTranslation() {
  eng::SceneObject* o = block();
  const eng::Vec2 delta = finger ? finger->screenDelta : eng::Vec2(0.0f);
  const eng::Vec2 s0 = screenOf(o->position());
  eng::Vec3 pos = o->position();
  if (tryConvert(pos, s0 + delta + deltaDifference)) {
    const eng::Vec3 before = o->position();
    o->setPosition(pos);
    if (dist2(pos, before) >= kSame && game) game->playSlideSnd(0);
  }
  const eng::Vec2 s1 = screenOf(o->position());
  // Keeps the finger pixels the block did not cover. If the finger moves 10 pixels and the block 6
  // on screen, 4 stay here and the next frame aims 4 pixels further, so the block catches up
  // instead of drifting away from the finger.
  deltaDifference += delta - (s1 - s0);
}

// ---- the puzzle ----

VEL_INVOKES(Tower3Game, BaseActionItem, VEL_CALL(passStep0) VEL_CALL(runNextStep))

void Tower3Game::fields(eng::FieldVisitor& v) {
  BaseActionItem::fields(v);
  v.field("allItem", allItem);
  v.field("canDown", canDown);
  v.field("inCont", inCont);
  v.field("outCont", outCont);
  v.field("rotTime", rotTime);
  v.field("rotStep", rotStep);
  v.field("rotV", rotV);
  v.field("tarObj", tarObj);
  v.field("pushBtn", pushBtn);
  v.field("upPos", upPos);
  v.field("downPos", downPos);
  v.field("sliderSndName", sliderSndName);
}

void Tower3Game::ready() {
  gameType = true;
  if (allItem.size() != 4)
    eng::log::error(object()->path(), " Tower3Game: the puzzle has ", allItem.size(), " blocks, it needs 4");
  if (!inCont || !outCont) eng::log::error(object()->path(), " Tower3Game: the core or the shell is missing");
  for (std::size_t i = 0; i < allItem.size(); ++i) {
    if (Tower3Item* b = block(i))
      b->init(static_cast<int>(i), this, tarObj.get());
    else
      eng::log::error(object()->path(), " Tower3Game: allItem[", i, "] is empty");
  }
}

void Tower3Game::turnOn() {
  drag_sound::registerLoop(sliderSndName);
  blocksOn(true);
  BaseActionItem::turnOn();
}

void Tower3Game::turnOff() {
  blocksOn(false);
  BaseActionItem::turnOff();
}

BaseTouchObject* Tower3Game::onDown(const eng::Finger&) {
  if (!canDown || hasFinish || isPass) return nullptr;
  canDown = false;
  // The facings change at once, ahead of the visible turn, and wrap from 3 to 0. Blocks that are
  // in sit under the core and keep theirs, which is how the order between the blocks can be
  // changed.
  for (auto& b : allItem)
    if (b && !b->isIn) b->dirType = (b->dirType + 1) % 4;
  playSnd("varn_seg3");
  if (eng::SceneObject* btn = pushBtn.get()) {
    eng::TweenManager& tw = world().tweens();
    tw.localMoveAxis(btn, 1, downPos, kPressDown);
    eng::Ref<Tower3Game> self(this);
    tw.localMoveAxis(btn, 1, upPos, kPressUp).delay(kPressHold).onComplete([self] {
      if (Tower3Game* g = self.get()) g->rotOver();
    });
  } else {
    rotOver();
  }
  return nullptr;
}

void Tower3Game::rotOver() {
  playSnd("varn_stone_metal_rot");
  eng::Ref<Tower3Game> self(this);
  auto done = [self] {
    if (Tower3Game* g = self.get()) g->canDown = true;
  };
  if (eng::SceneObject* shell = outCont.get())
    world().tweens().localRotateAdd(shell, rotV, rotTime).onComplete(done);
  else
    done();
}

bool Tower3Game::checkCanMove(Tower3Item* b) {
  // A solved puzzle (live or by the hint) keeps its blocks where they are.
  if (!canDown || hasFinish || isPass || !b) return false;
  // A facing shared with another block, in or out, bars the slide: with facings 0, 0, 2, 3 neither
  // block 0 nor block 1 can move.
  for (auto& other : allItem)
    if (other && other.get() != b && other->dirType == b->dirType) return false;
  return true;
}

// Block and track change parent together, so the track's end points keep fitting the block when
// that parent turns.
void Tower3Game::putUnder(Tower3Item* b, eng::SceneObject* parent) {
  if (!parent) return;
  b->block()->setParent(parent, true);
  if (eng::SceneObject* t = b->track()) t->setParent(parent, true);
}

void Tower3Game::setOut(Tower3Item* b) {
  canDown = true;
  putUnder(b, outCont.get());
}

void Tower3Game::setIn(Tower3Item* b) {
  if (!isPass) {
    putUnder(b, inCont.get());
    checkWin();
    return;
  }
  // Counts the hint's arrivals from 0: the value 1 means blocks 0 and 2 are both in, the value 3
  // means 1 and 3 have followed.
  const int arrived = passStep++;
  if (arrived == 1) {
    // Blocks 0 and 2 are in: they stay with the core while the shell brings 1 and 3 round.
    for (std::size_t i : {std::size_t(0), std::size_t(2)})
      if (Tower3Item* p = block(i)) putUnder(p, inCont.get());
    playSnd("varn_stone_metal_rot");
    // Blocks 1 and 3 start once the turn is over, toward where their tracks end up.
    eng::Ref<Tower3Game> self(this);
    auto next = [self] {
      if (Tower3Game* g = self.get()) g->runNextStep();
    };
    if (eng::SceneObject* shell = outCont.get())
      world().tweens().localRotateAdd(shell, rotV * 2.0f, rotTime).onComplete(next);
    else
      next();
  } else if (arrived == 3) {
    solved();
  }
}

bool Tower3Game::facingsInOrder(const std::vector<int>& d) {
  for (std::size_t i = 1; i < d.size(); ++i) {
    // The step from facing 3 to 0 gives -3. So 2, 3, 0, 1 passes with 1, -3, 1, while 0, 1, 3, 2
    // fails at the difference 2; which facing comes first does not matter.
    const int diff = d[i] - d[i - 1];
    if (diff != 1 && diff != -3) return false;
  }
  return true;
}

void Tower3Game::checkWin() {
  std::vector<int> facings;
  for (auto& b : allItem) {
    if (!b) continue;
    if (!b->isIn) {
      canDown = true;
      return;
    }
    facings.push_back(b->dirType);
  }
  if (facingsInOrder(facings))
    solved();
  else
    canDown = true;
}

void Tower3Game::solved() {
  finishStep();
  blocksOn(false);
}

void Tower3Game::blocksOn(bool on) {
  for (auto& b : allItem)
    if (b) on ? b->setOn() : b->setOff();
}

void Tower3Game::stopAll() {
  eng::TweenManager& tw = world().tweens();
  for (auto& b : allItem)
    if (b) b->stopGlide();
  if (eng::SceneObject* btn = pushBtn.get()) tw.killAll(btn);
  if (eng::SceneObject* shell = outCont.get()) tw.killAll(shell);
  cancelInvoke("passStep0");
  cancelInvoke("runNextStep");
}

void Tower3Game::showTip() {
  if (hasFinish || isPass) return;
  // Whatever was under way (a glide, the button, a shell turn) would land in the middle of
  // the demonstration and count as one of its arrivals: it stops here.
  stopAll();
  if (allItem.size() < 4 || !block(0) || !block(1) || !block(2) || !block(3)) {
    // The demonstration counts four arrivals: without four blocks it would never end.
    eng::log::error(object()->path(), " Tower3Game: the hint needs 4 blocks; the puzzle is solved without it");
    solved();
    return;
  }
  setCanotClick();
  isPass = true;
  passStep = 0;
  if (eng::SceneObject* btn = pushBtn.get()) {
    eng::Vec3 p = btn->localPosition();
    p.y = upPos;
    btn->setLocalPosition(p);
  }
  // The demonstration turns the shell by a fixed rotV x 2, so it has to begin from the unturned
  // pose, however far the player had turned it.
  if (eng::SceneObject* shell = outCont.get()) shell->setLocalRotation(eng::Quat(1, 0, 0, 0));
  for (auto& b : allItem)
    if (b) b->reset();
  invoke("passStep0", kPassDelay);
}

void Tower3Game::passStep0() {
  for (std::size_t i : {std::size_t(0), std::size_t(2)})
    if (Tower3Item* b = block(i)) b->runPass();
}

void Tower3Game::runNextStep() {
  for (std::size_t i : {std::size_t(1), std::size_t(3)})
    if (Tower3Item* b = block(i)) b->runPass();
}

void Tower3Game::doSaveFinish() {
  stopAll();
  // The order matters: blocks 0 and 2 go under the core first so that the shell's turn does not
  // carry them along, and 1 and 3 are placed after it, at the in ends their tracks have by then.
  for (std::size_t i : {std::size_t(0), std::size_t(2)})
    if (Tower3Item* b = block(i)) {
      b->end();
      putUnder(b, inCont.get());
    }
  if (eng::SceneObject* shell = outCont.get()) shell->rotate(rotV * 2.0f, eng::Space::Self);
  runNextStepEnd();
  blocksOn(false);
  eng::log::info(object()->name(), "::doSaveFinish");
}

void Tower3Game::runNextStepEnd() {
  for (std::size_t i : {std::size_t(1), std::size_t(3)})
    if (Tower3Item* b = block(i)) b->end();
}

void Tower3Game::playSlideSnd(int times) { drag_sound::keepPlaying(times); }
