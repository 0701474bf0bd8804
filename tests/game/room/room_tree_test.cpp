// The room-part tree on the workshop scene: building, restore of saved steps, reactions by
// name, taps, close-ups and the camera rig.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/finger.h"
#include "engine/math/math.h"
#include "engine/scene/world.h"
#include "engine/util/log.h"
#include "game/core/game_manager.h"
#include "game/core/kest_data.h"
#include "game/interaction/base_action_item.h"
#include "game/register_game.h"
#include "game/room/base_pop_room_part.h"
#include "game/room/base_room_part.h"
#include "game/room/base_show_mode.h"
#include "game/room/kest_camer_manager.h"
#include "game/room/kest_room_manager.h"
#include "game/room/room_tree_text.h"
#include "tests/game/room/workshop_world.h"

namespace {

// The workshop loaded at set-up; the step items are reached directly, not through the
// touch dispatch.
class RoomTreeTest : public workshop::WorkshopTest {
 protected:
  // Ends the running world and loads the workshop into a new one (same store).
  void reload() {
    // The old world is destroyed before the new one is made, so the two never exist together. Only
    // the store carries over, and with it the saved steps.
    world_.reset();
    world_ = std::make_unique<eng::World>(platform_, &store_);
    registerGameTypes();
    load();
  }
  // The first frame (the tree is built) finds the saved steps waiting; then frames until
  // they are restored.
  void startChapter() {
    // Hides the base version to check the state in between: after one frame the manager exists and
    // the restore is pending, and only then does the base helper run the frames until it is done.
    steps(1);
    ASSERT_NE(rm(), nullptr);
    ASSERT_TRUE(rm()->isInvoking("doSaveStep"));
    WorkshopTest::startChapter();
  }
  // A finger landing on a step item, straight to the item.
  void downOn(const std::string& path) {
    BaseActionItem* a = item(path);
    // Stops this helper before the null pointer is used. The calling test itself carries on.
    ASSERT_NE(a, nullptr) << path;
    // Skips the ray, the camera and the input switch, so whatever still refuses the tap is the
    // item's own check.
    a->onDown(eng::Finger{});
  }
  // Into a part at once, without the frame the view takes to settle.
  void enter(const std::string& id) {
    BaseRoomPart* p = part(id);
    ASSERT_NE(p, nullptr) << id;
    // Makes the part current within the call, with no flight and no wait for input, so the tests
    // can check enabled flags on the very next line.
    rig()->gotoRoomOnNow(p);
  }

  // What the player can see and touch: each part and each step item.
  std::vector<std::string> snapshot() const {
    // Plain strings without pointers, so a snapshot taken in one world can be compared with one
    // from the next. It needs a current room and a current step item, so it is called only after
    // the restore.
    std::vector<std::string> out;
    for (auto& ref : rm()->allRoomPart) {
      BaseRoomPart* p = ref.get();
      out.push_back(p->id + (p->enabled() ? " on" : " off") + (p->canOn ? " canOn" : "") +
                    (p->object()->activeSelf() ? "" : " hidden"));
    }
    for (auto& ref : GameManager::instance()->allStepArr) {
      // A flag that is not set adds no word, apart from on and off, so a differing line shows at
      // once which flag changed.
      BaseActionItem* a = ref.get();
      out.push_back(a->object()->name() + (a->enabled() ? " on" : " off") + (a->hasFinish ? " finished" : "") +
                    (a->hasReady ? " ready" : "") + " save" + std::to_string(a->saveIndex));
    }
    out.push_back("current " + rm()->curRoom->id);
    out.push_back("step " + GameManager::instance()->curStepItem->object()->name());
    return out;
  }
};

// Matched character for character, with two spaces for each level of depth. Only the hall and the
// part that can be entered from it are on.
const char* const kTreeAfterRestore =
    "90 Room90 on (current)\n"
    "  90_0 Room900 on\n"
    "    90_0_0 Room9000 off\n"
    "    90_0_1 BaseRoomPart off\n"
    "  90_1 Room901 off\n"
    "pop_0 BasePopRoomPart off\n"
    "pop_1 BaseShowMode off\n";

// ---- building ----

TEST_F(RoomTreeTest, IdsPathsAndRegistrationOrder) {
  // One frame builds the whole tree; the restore has not run yet, and this test does not depend on
  // it.
  steps(1);
  struct Expected {
    const char* id;
    const char* object;
    const char* type;
    std::vector<int> idPath;
    const char* parentId;  // null: no parent part
    bool isPop;
  };
  // The order is checked too: each parent comes before its children, a part's whole branch comes
  // before the next sibling, and the close-ups follow the rooms. Close-ups have an empty idPath,
  // since their ids are not room numbers.
  const Expected expected[] = {
      {"90", "Hall", "Room90", {90}, nullptr, false},
      {"90_0", "Desk", "Room900", {90, 0}, "90", false},
      {"90_0_0", "Drawer", "Room9000", {90, 0, 0}, "90_0", false},
      {"90_0_1", "Box", "BaseRoomPart", {90, 0, 1}, "90_0", false},
      {"90_1", "Shelf", "Room901", {90, 1}, "90", false},
      {"pop_0", "pop0", "BasePopRoomPart", {}, nullptr, true},
      {"pop_1", "pop1", "BaseShowMode", {}, nullptr, true},
  };
  // Fatal on failure, because the loop indexes both lists with the same counter.
  ASSERT_EQ(rm()->allRoomPart.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const Expected& e = expected[i];
    SCOPED_TRACE(e.id);
    BaseRoomPart* p = rm()->allRoomPart[i].get();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->id, e.id);
    EXPECT_EQ(p->object()->name(), e.object);
    EXPECT_EQ(p->type, e.type);
    EXPECT_EQ(p->idPath, e.idPath);
    EXPECT_EQ(p->isPop, e.isPop);
    if (e.parentId) {
      // Fatal on failure, since the parent is dereferenced on the next line.
      ASSERT_NE(p->parentRoomPart.get(), nullptr);
      EXPECT_EQ(p->parentRoomPart->id, e.parentId);
    } else {
      EXPECT_EQ(p->parentRoomPart.get(), nullptr);
    }
    // The lookup by id has to give the registered object itself and not merely one with equal
    // fields.
    EXPECT_EQ(part(e.id), p);
  }
  // An unknown id gives null without an error; the next check confirms that the log stayed empty.
  EXPECT_EQ(part("90_2"), nullptr);
  EXPECT_TRUE(log_.errors().empty()) << log_.joined(eng::log::Level::Error);
}

TEST_F(RoomTreeTest, ActionItemsKnowTheirPartAndPlace) {
  steps(1);
  struct Expected {
    const char* path;
    const char* partId;
    int index;
    std::vector<int> idPath;
    int needPopByToolId;
  };
  // An item takes over the idPath of its part, and its index counts within that part, so it
  // restarts at 0 in each one. In the rooms needPopByToolId is -1, for no tool.
  const Expected expected[] = {
      {"Hall/Switch", "90", 0, {90}, -1},
      {"Hall/Desk/Bell", "90_0", 0, {90, 0}, -1},
      {"Hall/Desk/Drawer/Key", "90_0_0", 0, {90, 0, 0}, -1},
      {"Hall/Shelf/Book", "90_1", 0, {90, 1}, -1},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.path);
    BaseActionItem* a = item(e.path);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->roomPart.get(), part(e.partId));
    EXPECT_EQ(a->index, e.index);
    EXPECT_EQ(a->idPath, e.idPath);
    EXPECT_EQ(a->needPopByToolId, e.needPopByToolId);
    EXPECT_FALSE(a->enabled()) << "items wait for the restore";
  }
  // The close-up's item sits in a hidden object: reached through its part.
  ASSERT_EQ(part("pop_0")->allActionItem.size(), 1u);
  BaseActionItem* seal = part("pop_0")->allActionItem[0].get();
  EXPECT_EQ(seal->object()->name(), "Seal");
  // The part's id ends in 0 while the tool is 1, so the number in a close-up's id must not be
  // taken for its tool id.
  EXPECT_EQ(seal->needPopByToolId, 1) << "pop0 is the close-up of the workshop's tool 1";
}

TEST_F(RoomTreeTest, StartHidesThePopUpsAndEntersTheInitialRoom) {
  steps(1);
  EXPECT_FALSE(part("pop_0")->object()->activeSelf());
  EXPECT_FALSE(part("pop_1")->object()->activeSelf());
  EXPECT_EQ(rm()->curRoom.get(), part("90"));
  EXPECT_EQ(rm()->curRoom.get(), rm()->initRoom.get());
  EXPECT_EQ(rig()->initRoom.get(), part("90"));
  // An exact comparison: entering the initial room puts the rig on the part at once, without a
  // flight.
  EXPECT_EQ(rig()->object()->position(), part("90")->object()->position());
  EXPECT_EQ(part("90")->lookAtDistance, 0.0f) << "the initial room is looked at from its centre";
  // Differs from kTreeAfterRestore in one line only: the desk, 90_0, is still off here and is
  // turned on by the restore.
  EXPECT_EQ(roomTreeText(),
            "90 Room90 on (current)\n"
            "  90_0 Room900 off\n"
            "    90_0_0 Room9000 off\n"
            "    90_0_1 BaseRoomPart off\n"
            "  90_1 Room901 off\n"
            "pop_0 BasePopRoomPart off\n"
            "pop_1 BaseShowMode off\n")
      << "nothing can be touched before the saved steps are restored";
}

TEST_F(RoomTreeTest, RestoreRunsAfterAThirdOfASecondAndOpensTheCurrentPart) {
  steps(1);
  // With the first frame this makes 18, which is 0.3 s, so the restore must still be pending. Six
  // more make 24, or 0.4 s, and the third of a second lies between the two.
  steps(17);  // 0.3 s after the start
  EXPECT_TRUE(rm()->isInvoking("doSaveStep"));
  // The saved steps are not read before the restore, so the list is empty here and not yet filled
  // with zeros.
  EXPECT_TRUE(KestData::Instance()->finishStepArr.empty());
  EXPECT_FALSE(part("90_0")->enabled());
  steps(6);  // 0.4 s
  EXPECT_FALSE(rm()->isInvoking("doSaveStep"));
  EXPECT_EQ(KestData::Instance()->curLevel, 90);
  // A first run starts with nine unfinished steps, and the restore writes them to the store at
  // once as zeros joined by bars.
  EXPECT_EQ(KestData::Instance()->finishStepArr, std::vector<int>(9, 0));
  EXPECT_EQ(store_.getString("finishStepArr90"), "0|0|0|0|0|0|0|0|0");

  EXPECT_TRUE(part("90_0")->enabled()) << "the desk can be entered";
  EXPECT_FALSE(part("90_1")->enabled()) << "the shelf is hidden (canOn false)";
  EXPECT_FALSE(part("90_0_0")->enabled()) << "parts below the desk wait for it";
  EXPECT_FALSE(part("90_0_1")->enabled());
  EXPECT_TRUE(item("Hall/Switch")->enabled());
  EXPECT_FALSE(item("Hall/Desk/Bell")->enabled());
  EXPECT_EQ(roomTreeText(), kTreeAfterRestore);
  // The current step is the first unfinished one, and it moves on to the bell once the switch is
  // done.
  EXPECT_EQ(GameManager::instance()->curStepItem.get(), item("Hall/Switch"));
}

// ---- steps ----

TEST_F(RoomTreeTest, TappingTheSwitchSavesAtOnceAndRevealsTheShelf) {
  steps(1);
  downOn("Hall/Switch");
  // The early tap must not even create the key, or the restore would later find a save that the
  // player never made.
  EXPECT_FALSE(store_.has("finishStepArr90")) << "a tap before the restore does nothing";
  EXPECT_FALSE(item("Hall/Switch")->hasFinish);

  // Goes frame by frame until the restore has run. The cap of 60 lets a restore that never comes
  // end in failed checks and not in an endless loop.
  for (int i = 0; i < 60 && rm()->isInvoking("doSaveStep"); ++i) steps(1);
  downOn("Hall/Switch");
  // Written within the tap itself, with no frame in between, so quitting right after a step does
  // not lose it.
  EXPECT_EQ(store_.getString("finishStepArr90"), "1|0|0|0|0|0|0|0|0");
  EXPECT_TRUE(item("Hall/Switch")->hasFinish);
  EXPECT_FALSE(item("Hall/Switch")->enabled());
  EXPECT_TRUE(part("90_1")->canOn);
  EXPECT_TRUE(part("90_1")->enabled()) << "revealed live";
  // Finishing entry 0 moves the current step to entry 1, the bell.
  EXPECT_EQ(GameManager::instance()->curStepItem.get(), item("Hall/Desk/Bell"));

  downOn("Hall/Switch");
  EXPECT_EQ(store_.getString("finishStepArr90"), "1|0|0|0|0|0|0|0|0") << "a finished item ignores taps";
}

TEST_F(RoomTreeTest, TheBellMakesTheBookReadyThroughTheShelf) {
  startChapter();
  downOn("Hall/Switch");
  downOn("Hall/Desk/Bell");
  // The touch goes straight to the bell and is still refused, because the bell is disabled while
  // the desk is not the current part.
  EXPECT_EQ(store_.getString("finishStepArr90"), "1|0|0|0|0|0|0|0|0") << "the bell is out of reach from the hall";

  enter("90_0");
  EXPECT_EQ(rm()->curRoom.get(), part("90_0"));
  EXPECT_TRUE(item("Hall/Desk/Bell")->enabled());
  EXPECT_FALSE(item("Hall/Shelf/Book")->hasReady);
  downOn("Hall/Desk/Bell");
  EXPECT_EQ(store_.getString("finishStepArr90"), "1|1|0|0|0|0|0|0|0");
  // Ready and enabled are separate states. The bell makes the book ready from afar, but the book
  // can be touched only once its own part is current.
  EXPECT_TRUE(item("Hall/Shelf/Book")->hasReady) << "update0 relayed to 90_1";
  EXPECT_FALSE(item("Hall/Shelf/Book")->enabled()) << "the shelf is not the current part";

  enter("90_1");
  EXPECT_TRUE(item("Hall/Shelf/Book")->enabled());
  downOn("Hall/Shelf/Book");
  // Entry 3 is set while entry 2, the key, is still 0: steps may be finished out of order, and
  // each one writes only its own entry.
  EXPECT_EQ(store_.getString("finishStepArr90"), "1|1|0|1|0|0|0|0|0");
  EXPECT_EQ(log_.countLine(eng::log::Level::Info, "book read, isNow=True"), 1);
}

TEST_F(RoomTreeTest, TheKeyOpensTheBoxThroughTheDesk) {
  startChapter();
  enter("90_0");
  EXPECT_FALSE(part("90_0_1")->enabled());
  enter("90_0_0");
  downOn("Hall/Desk/Drawer/Key");
  EXPECT_EQ(store_.getString("finishStepArr90"), "0|0|1|0|0|0|0|0|0");
  // `canOn` only gives permission. The box is turned on when its parent, the desk, becomes
  // current, which is why the two flags differ here until the desk is entered.
  EXPECT_TRUE(part("90_0_1")->canOn);
  EXPECT_FALSE(part("90_0_1")->enabled()) << "the desk is not the current part";
  enter("90_0");
  EXPECT_TRUE(part("90_0_1")->enabled());
}

TEST_F(RoomTreeTest, ASecondRunReplaysTheSavedStepsSilently) {
  startChapter();
  downOn("Hall/Switch");
  enter("90_0");
  downOn("Hall/Desk/Bell");
  enter("90_1");
  downOn("Hall/Shelf/Book");
  // Back to the hall before the snapshot, because the second run starts there and the current part
  // is among the things compared.
  enter("90");
  ASSERT_EQ(store_.getString("finishStepArr90"), "1|1|0|1|0|0|0|0|0");
  const std::vector<std::string> played = snapshot();
  const std::string playedTree = roomTreeText();

  reload();
  // Cleared after the load, so the counts below cover only the start and the replay.
  log_.clear();
  startChapter();
  EXPECT_EQ(snapshot(), played);
  EXPECT_EQ(roomTreeText(), playedTree);
  EXPECT_EQ(store_.getString("finishStepArr90"), "1|1|0|1|0|0|0|0|0");
  // The replay runs the same reaction as live play but passes isNow false, which is how a reaction
  // tells a restore from a real step.
  EXPECT_EQ(log_.countLine(eng::log::Level::Info, "book read, isNow=False"), 1);
  EXPECT_EQ(log_.count("isNow=True"), 0);
  // Replaying goes through the reactions only. Saving each step again would rewrite the store on
  // every start.
  EXPECT_EQ(log_.count("saveOneStep"), 0) << "a replayed step is not saved again";
  EXPECT_TRUE(part("90_1")->enabled()) << "the shelf revealed by the replay opens with the hall";
  EXPECT_TRUE(item("Hall/Shelf/Book")->hasReady);
}

TEST_F(RoomTreeTest, MissingReactionsAreLoggedAndPlayGoesOn) {
  startChapter();
  struct Case {
    const char* id;
    bool update;  // doUpdate, else doStep
    int n;
    const char* error;  // null: found, no error
  };
  // The two messages are built differently: doStep puts the object's name in front with no space,
  // and doUpdate adds it at the end. Both use the object's name, such as Box, and not the id
  // 90_0_1. The last three rows name reactions that exist.
  const Case cases[] = {
      {"90", false, 7, "HalldoStep not find fun:step7"},
      {"90", true, 2, "doUpdate not find fun:update2 Name:Hall"},
      {"90_0", true, 0, "doUpdate not find fun:update0 Name:Desk"},
      {"90_0_1", true, 3, "doUpdate not find fun:update3 Name:Box"},
      {"90_0_1", false, 9, "BoxdoStep not find fun:step9"},
      {"90_0", true, 1, nullptr},
      {"90_0_1", false, 6, nullptr},
      {"90_1", true, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + (c.update ? " update" : " step") + std::to_string(c.n));
    // Cleared for each row, so the error list has to hold exactly that row's message and nothing
    // left from the one before.
    log_.clear();
    BaseRoomPart* p = part(c.id);
    ASSERT_NE(p, nullptr);
    if (c.update)
      p->doUpdate(c.n, false);
    else
      p->doStep(c.n, false);
    if (c.error)
      EXPECT_EQ(log_.errors(), std::vector<std::string>{c.error});
    else
      EXPECT_TRUE(log_.errors().empty());
  }
}

TEST_F(RoomTreeTest, UpdateByIdNeedsAKnownPart) {
  startChapter();
  // The return value tells only whether the part was found; an unknown or empty id gives false and
  // runs nothing.
  EXPECT_FALSE(rm()->updateRoomPartById("91_0", 1, true));
  EXPECT_FALSE(rm()->updateRoomPartById("", 1, true));
  EXPECT_TRUE(rm()->updateRoomPartById("90_0", 1, false));
  // The update is sent to the desk, but its effect is on the box below it, and it is there as soon
  // as the call returns.
  EXPECT_TRUE(part("90_0_1")->canOn);
}

TEST_F(RoomTreeTest, SettingTheSamePartAgainWarns) {
  startChapter();
  log_.clear();
  // The hall is already current after the start, so this is a true repeat. It is warned about and
  // still carried out, not skipped.
  rm()->setCurRoomPart(part("90"));
  EXPECT_EQ(log_.countLine(eng::log::Level::Warning, "Set the same RoomPart!!!"), 1);
  EXPECT_EQ(rm()->curRoom.get(), part("90"));
  EXPECT_TRUE(part("90_0")->enabled()) << "the part is turned on again";

  log_.clear();
  rm()->setCurRoomPart(part("90_0"));
  EXPECT_EQ(log_.count("Set the same RoomPart"), 0);
  EXPECT_EQ(rm()->curRoom.get(), part("90_0"));
  EXPECT_TRUE(item("Hall/Desk/Bell")->enabled());
}

// ---- look limits and taps ----

TEST_F(RoomTreeTest, LookLimitsFollowTheWorldAngles) {
  steps(1);
  struct Case {
    const char* id;
    float rotX, rotY;
    float yMin, yMax, xMin, xMax;
  };
  // The limits are those of an unrotated part moved by the part's own angles. A pitch of 20 shifts
  // 0..40 to 20..60, and a yaw of -10 shifts -45..45 to -55..35.
  const Case cases[] = {
      {"90", 0, 0, 0, 40, -45, 45},
      {"90_0", 20, 0, 20, 60, -45, 45},     // pitched 20
      {"90_0_0", 20, 0, 20, 60, -45, 45},   // inherits the desk's pitch
      {"90_1", 0, -10, 0, 40, -55, 35},     // yaw 350 reads -10
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    BaseRoomPart* p = part(c.id);
    // The axes cross over: `rot.x` is the pitch and shifts yMin and yMax, while `rot.y` is the yaw
    // and shifts xMin and xMax.
    EXPECT_NEAR(p->rot.x, c.rotX, 1e-3);
    EXPECT_NEAR(p->rot.y, c.rotY, 1e-3);
    EXPECT_NEAR(p->yMin, c.yMin, 1e-3);
    EXPECT_NEAR(p->yMax, c.yMax, 1e-3);
    EXPECT_NEAR(p->xMin, c.xMin, 1e-3);
    EXPECT_NEAR(p->xMax, c.xMax, 1e-3);
  }
}

TEST_F(RoomTreeTest, ADoubleTapOnAPartGoesThere) {
  struct Case {
    int first, second;
    bool goes;
  };
  // The second count has to be exactly one more than the first. So 3 then 4 goes, while 5 skips
  // one, 3 repeats and 4 then 3 runs backwards.
  const Case cases[] = {{3, 4, true}, {0, 1, true}, {3, 5, false}, {3, 3, false}, {4, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
    // A new world for every case, so the tap count remembered by the desk and the camera's place
    // do not leak into the next one.
    reload();
    startChapter();
    BaseRoomPart* desk = part("90_0");
    const eng::Vec3 before = rig()->object()->position();
    eng::Finger f;
    f.tapCount = c.first;
    desk->onDown(f);
    EXPECT_EQ(rm()->curRoom.get(), part("90")) << "one tap never goes";
    f.tapCount = c.second;
    desk->onDown(f);
    if (c.goes) {
      // The camera flies there; the desk becomes current when it arrives.
      EXPECT_EQ(rm()->curRoom.get(), part("90"));
      // Input is off during the flight, so its return marks the arrival. The cap keeps a flight
      // that never ends from hanging the test.
      for (int i = 0; i < 120 && !input().isOn(); ++i) steps(1);
      EXPECT_EQ(rm()->curRoom.get(), desk);
      EXPECT_EQ(rig()->object()->position(), desk->object()->position());
      EXPECT_NEAR(eng::wrapAbove(rig()->object()->eulerAngles().x, 220), 20, 1e-3)
          << "the camera looks at the desk, pitch clamped to the desk's lower limit";
      // The cleared value. Only a count of -1 could follow it, so the next tap starts a new pair
      // and does not complete the old one.
      EXPECT_EQ(desk->tempTapIndex, -2);
      EXPECT_TRUE(item("Hall/Desk/Bell")->enabled());
      EXPECT_FALSE(part("90_0")->enabled()) << "the hall's go-to parts are off";
    } else {
      EXPECT_EQ(rm()->curRoom.get(), part("90"));
      EXPECT_EQ(rig()->object()->position(), before);
      // A failed second tap becomes the new first one: after 3 then 5 the desk remembers 5, so a 6
      // would take the player there.
      EXPECT_EQ(desk->tempTapIndex, c.second);
    }
  }
}

// ---- close-ups ----

TEST_F(RoomTreeTest, ToolWindowReturnsToThePartItOpenedFrom) {
  startChapter();
  enter("90_0");
  BaseRoomPart* desk = part("90_0");
  BaseRoomPart* pop0 = part("pop_0");
  BaseRoomPart* pop1 = part("pop_1");

  rm()->ShowToolWin("pop0");
  EXPECT_EQ(rm()->curRoom.get(), pop0);
  EXPECT_EQ(rm()->curPopRoom.get(), pop0);
  // The part to return to is remembered apart from the current room, because the close-up itself
  // becomes the current room.
  EXPECT_EQ(rm()->tempCurRoom.get(), desk);
  EXPECT_TRUE(pop0->object()->activeSelf());
  EXPECT_TRUE(pop0->enabled());
  EXPECT_TRUE(pop0->allActionItem[0]->enabled()) << "the seal can be touched";

  // Opening the same close-up twice is the risky case: if the way back were simply the current
  // room, it would now point at the close-up, and backToMain could never leave it.
  rm()->ShowToolWin("pop0");
  EXPECT_EQ(rm()->tempCurRoom.get(), desk) << "the open close-up is not remembered as the way back";
  EXPECT_TRUE(pop0->object()->activeSelf());

  rm()->backToMain();
  EXPECT_EQ(rm()->curRoom.get(), desk);
  EXPECT_EQ(rm()->curPopRoom.get(), nullptr);
  EXPECT_FALSE(pop0->object()->activeSelf());
  // Hiding the object is not enough; its items are turned off as well, so none of them can take a
  // touch given to them directly.
  EXPECT_FALSE(pop0->allActionItem[0]->enabled());
  EXPECT_TRUE(item("Hall/Desk/Bell")->enabled());

  rm()->ShowToolWin("pop0");
  // Opened straight from the other close-up, with no return between. The way back has to stay the
  // desk and must not become pop0.
  rm()->ShowToolWin("pop1");
  EXPECT_FALSE(pop0->object()->activeSelf()) << "one close-up at a time";
  EXPECT_TRUE(pop1->object()->activeSelf());
  EXPECT_EQ(rm()->tempCurRoom.get(), desk);
  rm()->backToMain();
  EXPECT_EQ(rm()->curRoom.get(), desk);
  EXPECT_FALSE(pop1->object()->activeSelf());

  log_.clear();
  rm()->ShowToolWin("pop9");
  // An unknown name logs exactly one error and leaves the current room as it was.
  EXPECT_EQ(log_.errors(), std::vector<std::string>{"ShowToolWin: no close-up named \"pop9\""});
  EXPECT_EQ(rm()->curRoom.get(), desk);
}

TEST_F(RoomTreeTest, TheSealInTheCloseUpSavesItsStep) {
  startChapter();
  rm()->ShowToolWin("pop0");
  steps(1);
  BaseActionItem* seal = part("pop_0")->allActionItem[0].get();
  seal->onDown(eng::Finger{});
  // The seal is entry 4, saved in the same list as the steps in the rooms.
  EXPECT_EQ(store_.getString("finishStepArr90"), "0|0|0|0|1|0|0|0|0");
  EXPECT_FALSE(seal->enabled());
}

// A close-up dragged far past its pitch range: the pitch stops at rest +- 35 and the
// smoothing ends once the finger is up.
TEST_F(RoomTreeTest, ACloseUpStopsAtItsPitchRange) {
  struct Case {
    const char* object;
    float dragY;  // screen pixels per frame
  };
  // The show mode turns freely (its pitch is not clamped), so only the close-up is bounded.
  const Case cases[] = {{"pop0", 900}, {"pop0", -900}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.object) + (c.dragY > 0 ? " up" : " down"));
    reload();
    startChapter();
    rm()->ShowToolWin(c.object);
    steps(1);
    BaseRoomPart* p = rm()->curRoom.get();
    ASSERT_EQ(p->object()->name(), c.object);
    // Brought into -180..180, so that a pitch slightly below zero does not read as almost 360 and
    // spoil the differences taken later.
    const float restPitch = eng::wrap180(p->object()->eulerAngles().x);

    eng::Finger f;
    f.screenDelta = eng::Vec2(0, c.dragY);
    for (int i = 0; i < 3; ++i) {
      // Called on the part directly, as the dispatch would for each frame of a held finger. No
      // onUp follows yet, so the part counts the finger as down.
      p->onDrag(f);
      steps(1);
    }
    float y = 0, yMin = 0, yMax = 0;
    // The two close-up types have fields of the same names but are read through separate casts.
    // FAIL returns from the function it stands in, which works here because the lambda returns
    // nothing.
    auto readState = [&](bool& isRot) {
      if (auto* pop = dynamic_cast<BasePopRoomPart*>(p)) {
        y = pop->y, yMin = pop->yMinLimit, yMax = pop->yMaxLimit, isRot = pop->isRot;
      } else if (auto* show = dynamic_cast<BaseShowMode*>(p)) {
        y = show->y, yMin = show->yMinLimit, yMax = show->yMaxLimit, isRot = show->isRot;
      } else {
        FAIL() << "not a close-up";
      }
    };
    bool isRot = false;
    readState(isRot);
    // The range is 35 to each side of the rest pitch, 70 in all.
    EXPECT_NEAR(yMax - yMin, 70, 1e-3);
    // `y` is the target and is clamped as soon as the drag arrives; the object's real pitch
    // follows it over the next frames.
    EXPECT_FLOAT_EQ(y, c.dragY > 0 ? yMin : yMax) << "y is clamped to the range";
    steps(2);
    readState(isRot);
    EXPECT_TRUE(isRot) << "the turn goes on while the finger is down";

    // Released before the turn has caught up: the smoothing carries the pitch to the limit.
    p->onUp(f);
    // Stops as soon as the turn reports its end. After 600 frames it gives up, and the check below
    // then fails.
    for (int i = 0; i < 600 && isRot; ++i) {
      steps(1);
      readState(isRot);
    }
    EXPECT_FALSE(isRot) << "the smoothing ends after release";
    const float pitch = eng::wrap180(p->object()->eulerAngles().x);
    // The absolute value serves both drag directions. The tolerance is there because the smoothing
    // may stop just short of the limit.
    EXPECT_NEAR(std::abs(pitch - restPitch), 35, 0.15);

    // A finger resting on the settled close-up keeps the turn running until it is lifted.
    p->onDrag(eng::Finger{});
    steps(60);
    readState(isRot);
    EXPECT_TRUE(isRot);
    p->onUp(f);
    // One frame is enough this time, since the pitch has already reached its target and only the
    // finger was holding the turn open.
    steps(1);
    readState(isRot);
    EXPECT_FALSE(isRot);
    EXPECT_NEAR(std::abs(eng::wrap180(p->object()->eulerAngles().x) - restPitch), 35, 0.15)
        << "the held turn closes on the limit and goes no further";
  }
}

TEST_F(RoomTreeTest, TheShowModeStartsFromIdentityEachTime) {
  startChapter();
  rm()->ShowToolWin("pop1");
  steps(1);
  BaseRoomPart* p = part("pop_1");
  eng::Finger f;
  f.screenDelta = eng::Vec2(300, 300);
  for (int i = 0; i < 10; ++i) {
    p->onDrag(f);
    steps(1);
  }
  p->onUp(f);
  steps(120);
  // Makes sure that the drags really turned the object. Without this, the check for identity after
  // reopening would pass even if nothing had ever moved.
  EXPECT_GT(eng::quatAngle(p->object()->rotation(), eng::Quat(1, 0, 0, 0)), 1.0f);
  rm()->backToMain();
  rm()->ShowToolWin("pop1");
  // The turn from the last visit is dropped on opening. No frame passes before this check, so the
  // reset has to happen inside ShowToolWin or backToMain.
  EXPECT_LT(eng::quatAngle(p->object()->rotation(), eng::Quat(1, 0, 0, 0)), 1e-3f);
  eng::SceneObject* lamp = world_->find("Pops/pop1/Lamp");
  ASSERT_NE(lamp, nullptr);
  // The lamp's world rotation is checked as well, so a turn left on the child and not on the
  // close-up would also be caught.
  EXPECT_LT(eng::quatAngle(lamp->rotation(), eng::Quat(1, 0, 0, 0)), 1e-3f);
}

TEST(PopToolIdTest, TheNumberAfterTheUnderscore) {
  struct Case {
    const char* id;
    int tool;
  };
  // The whole rest after the underscore has to be a number: "pop_12" gives 12, but "pop_3a" gives
  // -1 and not 3. Since 0 is a valid result, callers have to test for -1 and not for zero.
  const Case cases[] = {{"pop_12", 12}, {"pop_0", 0}, {"pop_", -1}, {"pop", -1},
                        {"pop_x", -1},  {"pop_3a", -1}, {"pop_-1", -1}, {"", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(popToolId(c.id), c.tool);
  }
}

TEST(SplitIdPathTest, PiecesAreNumbers) {
  struct Case {
    const char* id;
    std::vector<int> path;
  };
  // A piece that is not a number counts as 0, unlike popToolId, which answers -1. So "90_x" gives
  // the same path as "90_0", and a path alone cannot tell them apart.
  const Case cases[] = {{"14", {14}}, {"14_0_2", {14, 0, 2}}, {"90_x", {90, 0}}, {"", {0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(splitIdPath(c.id), c.path);
  }
}

}  // namespace
