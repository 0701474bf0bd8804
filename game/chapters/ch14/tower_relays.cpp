#include "game/chapters/ch14/tower_relays.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/timeline.h"
#include "engine/scene/world.h"
#include "engine/time/scheduler.h"
#include "engine/util/log.h"
#include "game/core/kest_timeline_manager.h"
#include "game/interaction/base_action_item.h"
#include "game/room/kest_camer_manager.h"
#include "game/room/kest_room_manager.h"
#include "game/room/tesh_camera_path.h"

namespace {
constexpr const char* kTower = "14_0_2";
}  // namespace

// ---- shared helpers ----

namespace ch14 {

void sendUpdate(const std::string& id, int n, bool isNow) {
  KestRoomManager* rm = KestRoomManager::instance();
  if (!rm) {
    eng::log::error("update", n, " for ", id, ": no room manager");
    return;
  }
  if (!rm->updateRoomPartById(id, n, isNow)) eng::log::error("update", n, ": no room part \"", id, "\"");
}

void setGoto(BaseRoomPart* owner, std::size_t i, bool on) {
  if (!owner) return;
  if (i >= owner->allGotoRoomPart.size() || !owner->allGotoRoomPart[i]) {
    eng::log::error(owner->object()->name(), " has no go-to part ", i);
    return;
  }
  BaseRoomPart* p = owner->allGotoRoomPart[i].get();
  p->canOn = on;
  if (!on) {
    p->setOff();
    return;
  }
  KestRoomManager* rm = KestRoomManager::instance();
  if (rm && rm->curRoom == owner) p->setOn();
}

namespace {
BaseActionItem* itemOf(BaseRoomPart* owner, std::size_t i) {
  if (!owner) return nullptr;
  if (i >= owner->allActionItem.size() || !owner->allActionItem[i]) {
    eng::log::error(owner->object()->name(), " has no action item ", i);
    return nullptr;
  }
  return owner->allActionItem[i].get();
}
}  // namespace

void holdItem(BaseRoomPart* owner, std::size_t i) {
  if (BaseActionItem* a = itemOf(owner, i)) a->hasReady = false;
}

void readyItem(BaseRoomPart* owner, std::size_t i) {
  if (BaseActionItem* a = itemOf(owner, i)) a->setReady();
}

void setShown(eng::SceneObject* o, bool shown) {
  if (o) o->setActive(shown);
}

void playCurrentStateAtEnd(eng::Animator* an) {
  if (!an) return;
  std::string state = an->currentStateInfo().name;
  if (state.empty()) state = an->defaultState;
  if (state.empty() && !an->states.empty()) state = an->states.front().name;
  if (state.empty()) {
    eng::log::warning(an->object()->name(), ": the animator has no state to put at its end");
    return;
  }
  an->play(state, 0, 1);
  an->evaluate(0);
}

void playPath(Tesh_CameraPath* path, float scale, const char* what) {
  if (!path) {
    eng::log::error(what, ": no camera path");
    return;
  }
  path->PlayPath(0, true, scale);
}

void playTimeline(eng::Timeline* tl, float start, float end, float speed, const char* what) {
  KestTimelineManager* player = KestTimelineManager::instance();
  if (!tl || !player) {
    eng::log::error(what, ": ", tl ? "no timeline player" : "no timeline");
    return;
  }
  player->play(tl, start, end, speed);
}

void holdTimelineAt(eng::Timeline* tl, float time, const char* what) {
  KestTimelineManager* player = KestTimelineManager::instance();
  if (!tl || !player) {
    eng::log::error(what, ": ", tl ? "no timeline player" : "no timeline");
    return;
  }
  player->setTimeEnd(tl, time);
}

eng::Routine qiangduGlow(eng::World& world, std::vector<eng::Ref<eng::MeshRenderer>> renderers) {
  float t = 0;
  const int beats = static_cast<int>(std::lround(kGlowSeconds / kGlowStep));
  for (int i = 0; i < beats; ++i) {
    t += world.time().deltaTime;
    for (auto& r : renderers)
      if (r) r->setFloat(kGlowValue, 1.0f - std::cos(15.0f * t));
    co_await eng::waitSeconds(kGlowStep);
  }
}

}  // namespace ch14

// ---- the sub-parts ----

VEL_REACTIONS(Room14020, BaseRoomPart, )
VEL_REACTIONS(Room140210, BaseRoomPart, )
VEL_REACTIONS(Room14021, BaseRoomPart, VEL_REACT(update0))
VEL_REACTIONS(Room140220, BaseRoomPart, )
VEL_REACTIONS(Room14022, BaseRoomPart, VEL_REACT(update0))
VEL_REACTIONS(Room140230, BaseRoomPart, )
VEL_REACTIONS(Room14023, BaseRoomPart, VEL_REACT(update0))
VEL_REACTIONS(Room14024, BaseRoomPart, )
VEL_REACTIONS(Room14025, BaseRoomPart, )
VEL_REACTIONS(Room14026, BaseRoomPart, )
VEL_REACTIONS(Room14027, BaseRoomPart, )

TowerSubPart::TowerSubPart() {
  lookAtDistance = 2;
  pitchMax = 40;
  yawMin = -45;
  yawMax = 45;
  lockPitch = true;
  lockYaw = true;
}

void TowerClimbBack::climbBack(int towerUpdate, bool isNow) {
  KestCamerManager* rig = KestCamerManager::instance();
  if (!isNow || !rig) {
    ch14::sendUpdate(kTower, towerUpdate, isNow);
    return;
  }
  rig->gotoRoomOn(this, nullptr, 0, true, [towerUpdate] { ch14::sendUpdate(kTower, towerUpdate, true); });
}

void Room14020::step0(bool isNow) { ch14::sendUpdate(kTower, 1, isNow); }

void Room140210::step0(bool isNow) { ch14::sendUpdate("14_0_2_1", 0, isNow); }
void Room14021::update0(bool isNow) { climbBack(2, isNow); }

void Room140220::step0(bool isNow) { ch14::sendUpdate("14_0_2_2", 0, isNow); }
void Room14022::update0(bool isNow) { climbBack(3, isNow); }

void Room140230::step0(bool isNow) { ch14::sendUpdate("14_0_2_3", 0, isNow); }
void Room14023::update0(bool isNow) { climbBack(4, isNow); }

void Room14024::ready() { ch14::holdItem(this, 1); }
void Room14024::step0(bool) { ch14::readyItem(this, 1); }
void Room14024::step1(bool isNow) { ch14::sendUpdate(kTower, 5, isNow); }

void Room14025::fields(eng::FieldVisitor& v) {
  TowerSubPart::fields(v);
  v.field("gaiban0", gaiban0);
  v.field("gaiban1", gaiban1);
  v.field("meshRenderer0", meshRenderer0);
  v.field("meshRenderer1", meshRenderer1);
  v.field("material0", material0);
  v.field("material1", material1);
}

void Room14025::ready() {
  if (meshRenderer0) material0 = meshRenderer0;
  if (meshRenderer1) material1 = meshRenderer1;
}

void Room14025::step0(bool isNow) {
  ch14::sendUpdate(kTower, 6, isNow);
  ch14::setShown(gaiban0.get(), false);
  ch14::setShown(gaiban1.get(), false);
  if (isNow) world().scheduler().start(this, ch14::qiangduGlow(world(), {material0, material1}));
}

void Room14026::step0(bool isNow) { ch14::sendUpdate(kTower, 7, isNow); }

void Room14027::fields(eng::FieldVisitor& v) {
  TowerSubPart::fields(v);
  v.field("animator", animator);
  v.field("leftSidePath", leftSidePath);
  v.field("rightSideOpen", rightSideOpen);
}

void Room14027::ready() {
  if (animator) animator->setEnabled(false);
  ch14::holdItem(this, 1);
  ch14::holdItem(this, 2);
  if (leftSidePath) {
    eng::Ref<Room14027> self(this);
    leftSidePath->pathStop = [self] {
      if (self) self->endCall();
    };
  }
}

void Room14027::step0(bool) { ch14::readyItem(this, 1); }
void Room14027::step1(bool) { ch14::readyItem(this, 2); }

void Room14027::step2(bool isNow) {
  if (animator) animator->setEnabled(true);
  ch14::sendUpdate(kTower, 8, isNow);
  ch14::sendUpdate("14_0_5", 0, isNow);
  if (!isNow) {
    ch14::playCurrentStateAtEnd(animator.get());
    ch14::sendUpdate("14_0", 4, false);
    return;
  }
  ch14::playTimeline(rightSideOpen.get(), 0, 0, ch14::kSceneSpeed, "Room14027 rightSideOpen");
  if (!leftSidePath) {
    eng::log::error(object()->name(), ": no leftSidePath; the tower is put away at once");
    endCall();
    return;
  }
  ch14::playPath(leftSidePath.get(), ch14::kSceneSpeed, "Room14027 leftSidePath");
}

void Room14027::endCall() { ch14::sendUpdate("14_0", 4, true); }
