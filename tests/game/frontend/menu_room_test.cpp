// The menu room: the chapter doors' states and openings, the hall's automatic moves, the
// first door and the guide, entering a chapter, the title view and its start control.
#include <gtest/gtest.h>

#include "game/core/save_local_data.h"
#include "game/frontend/init_room0.h"
#include "game/frontend/room000.h"
#include "game/frontend/start_play_game_btn.h"
#include "tests/game/frontend/menu_world.h"

namespace menu_test {
namespace {

// The two wings swing 90 degrees about z in opposite directions. openWingPose combines these turns
// with the door's own addRotation and the layout's wingStart, so the expected pose follows each
// door's way of opening.
const eng::Vec3 kLeftOpen{0, 0, -90};
const eng::Vec3 kRightOpen{0, 0, 90};

// ---- doors of chapters 15 to 18 ----

// What happens when the camera arrives at the door.
enum class Arrival {
  NotEntered,     // the door is not entered in this case
  EntryReady,     // the entry is ready at once; the camera stays
  Opens,          // the wings swing open with the sound; the entry is ready once they are open
  BouncesToHall,  // half a second later the camera goes back to the hall
  StaysShut,      // nothing opens or becomes ready
};

// One row sets the state before the menu opens, then gives what must hold right after opening
// (openAtOnce, canOn) and what the camera's arrival must cause. Doors count from 0, and a door's
// index is compared with maxLevel.
struct DoorCase {
  const char* name;
  int door;
  int maxLevel;
  bool pending;  // needShowOpenLvl
  bool inGame;   // the door's chapter is in the game
  bool openAtOnce;
  bool canOn;
  Arrival arrival;
  int thenDoor = -1;  // after a bounce: the door the hall moves on to (-1: it stays)
};

// Doors below maxLevel stand open. The door equal to maxLevel is open when nothing is pending, and
// otherwise waits to open on arrival. For example, door 1 with maxLevel 1 and pending opens there,
// while with maxLevel 2 and pending it is already open and sends the camera back so that door 2
// can open. The last door has index 4, so maxLevel 5 means no door is left to open and a bounce
// ends in the hall.
const DoorCase kDoorCases[] = {
    {"BelowMaxIsOpen", 1, 2, false, true, true, true, Arrival::EntryReady},
    {"AtMaxShownIsOpen", 1, 1, false, true, true, true, Arrival::EntryReady},
    {"OnlyFirstDoorWithMaxZero", 2, 0, false, true, false, false, Arrival::NotEntered},
    {"AboveMaxClosed", 4, 3, false, true, false, false, Arrival::NotEntered},
    {"AtMaxPendingOpens", 1, 1, true, true, false, true, Arrival::Opens},
    {"Room002OpensByAdding", 2, 2, true, true, false, true, Arrival::Opens},
    {"Room003OpensToAngles", 3, 3, true, true, false, true, Arrival::Opens},
    {"Room004OpensByAdding", 4, 4, true, true, false, true, Arrival::Opens},
    {"OpenDoorBouncesToPendingOne", 1, 2, true, true, true, true, Arrival::BouncesToHall, 2},
    {"Room002BouncesToPendingOne", 2, 3, true, true, true, true, Arrival::BouncesToHall, 3},
    {"BounceWithAllFinishedStaysInHall", 3, 5, true, true, true, true, Arrival::BouncesToHall, -1},
    {"Room004NeverBounces", 4, 5, true, true, true, true, Arrival::EntryReady},
    {"AllFinishedLastDoorOpen", 4, 5, false, true, true, true, Arrival::EntryReady},
    {"ShutDoorKeepsItsOpeningWaiting", 1, 1, true, false, false, false, Arrival::StaysShut},
    {"ShutDoorBelowMaxStaysShut", 2, 3, false, false, false, false, Arrival::StaysShut},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// DoorCase. Failures then show the row's name instead of its raw bytes.
void PrintTo(const DoorCase& c, std::ostream* os) { *os << c.name; }

class MenuDoorStates : public MenuWorldTest, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(MenuDoorStates, AsTheMenuStartsAndWhenTheCameraArrives) {
  const DoorCase& c = GetParam();
  MenuSpec layout;
  // An empty scene name makes chapterInGame() false, which is how a row shuts its door.
  if (!c.inGame) layout.doors[static_cast<std::size_t>(c.door)].levelName = "";
  setState(c.maxLevel, c.pending);
  openMenu(layout);

  RoomDoor* d = wingDoor(c.door);
  // ASSERT rather than EXPECT, because the pointer is dereferenced below.
  ASSERT_NE(d, nullptr);
  GotoLevelItem* entry = entryOf(c.door);
  ASSERT_NE(entry, nullptr);
  const eng::Quat closed = eng::eulerToQuat(layout.wingStart);
  const eng::Quat leftOpen = openWingPose(d->addRotation, layout.wingStart, kLeftOpen);
  const eng::Quat rightOpen = openWingPose(d->addRotation, layout.wingStart, kRightOpen);
  // Both wings have to match. During the swing wingsOpen and wingsClosed are both false, so one is
  // not simply the negation of the other.
  auto wingsOpen = [&] { return samePose(wing(c.door, "Left"), leftOpen) && samePose(wing(c.door, "Right"), rightOpen); };
  auto wingsClosed = [&] { return samePose(wing(c.door, "Left"), closed) && samePose(wing(c.door, "Right"), closed); };

  EXPECT_EQ(wingsOpen(), c.openAtOnce);
  // A wing standing halfway would also fail wingsOpen, so a closed door is checked against the
  // closed pose as well.
  if (!c.openAtOnce) {
    EXPECT_TRUE(wingsClosed());
  }
  EXPECT_EQ(entry->hasReady, c.openAtOnce);
  EXPECT_EQ(d->canOn, c.canOn);
  EXPECT_EQ(entry->chapterInGame(), c.inGame);
  // These rows test the starting state alone; the camera is not sent to the door.
  if (c.arrival == Arrival::NotEntered) return;

  // No frame is stepped between this call and the first checks of each case, so the sound, the
  // cleared flag and the blocked input must all take effect within the call itself.
  rig()->gotoRoomOnNow(d);
  switch (c.arrival) {
    case Arrival::EntryReady:
      EXPECT_TRUE(entry->hasReady);
      EXPECT_TRUE(entry->enabled());
      // One second is longer than the half-second wait before a bounce, so a camera about to leave
      // would have left by the checks below.
      stepSeconds(1);
      EXPECT_EQ(camPart(), d);
      EXPECT_TRUE(input().isOn());
      // Arriving at an open door must not use up the flag. Room004NeverBounces checks this with
      // the flag set.
      EXPECT_EQ(data()->needShowOpenLvl, c.pending);
      EXPECT_TRUE(sounds_.empty());
      break;
    case Arrival::Opens:
      EXPECT_EQ(soundCount("varn_hit_limit_3"), 1);
      // The opening counts as shown as soon as it starts.
      EXPECT_FALSE(data()->needShowOpenLvl);
      // The cleared flag must also reach the saved data, not just the live object.
      EXPECT_FALSE(SaveLocalData::GetBool("needShowOpenLvl", true));
      EXPECT_FALSE(entry->hasReady);
      stepSeconds(0.5f);
      EXPECT_FALSE(entry->hasReady) << "ready before the wings are open";
      EXPECT_FALSE(wingsOpen());
      // 1.05 seconds in total. The swing must therefore end after the 0.5 second check and before
      // this one, with a little room for frame steps.
      stepSeconds(0.55f);
      EXPECT_TRUE(wingsOpen());
      EXPECT_TRUE(entry->hasReady);
      EXPECT_TRUE(entry->enabled());
      EXPECT_EQ(camPart(), d);
      break;
    case Arrival::BouncesToHall:
      // The player is locked out during the wait, before the camera has started back.
      EXPECT_FALSE(input().isOn());
      stepSeconds(0.4f);
      EXPECT_EQ(camPart(), d);
      // With the 0.4 seconds above this makes 0.55, so the two checks enclose the half-second
      // delay from both sides.
      stepSeconds(0.15f);
      EXPECT_EQ(camPart(), hall());
      EXPECT_FLOAT_EQ(rig()->lastMoveTime, 4);
      // The flag has to survive the bounce, because the hall reads it to choose the door it moves
      // on to.
      EXPECT_TRUE(data()->needShowOpenLvl);
      // Just past the four-second flight. Arriving turns the hall on, and that starts the next
      // move, so the waiting door is already the camera's part here.
      stepSeconds(4.1f);
      if (c.thenDoor >= 0) {
        EXPECT_EQ(camPart(), door(c.thenDoor));
        EXPECT_FLOAT_EQ(rig()->lastMoveTime, 3);
      } else {
        EXPECT_EQ(camPart(), hall());
        EXPECT_FALSE(rig()->isMoving());
      }
      break;
    case Arrival::StaysShut:
      // Two seconds outlast both the bounce delay and the swing, so either would have shown by
      // now.
      stepSeconds(2);
      EXPECT_FALSE(entry->hasReady);
      EXPECT_TRUE(wingsClosed());
      EXPECT_TRUE(sounds_.empty());
      EXPECT_EQ(data()->needShowOpenLvl, c.pending) << "a shut door never shows its opening";
      EXPECT_EQ(camPart(), d);
      break;
    // The early return above keeps this from being reached; it makes the switch cover each value
    // of Arrival.
    case Arrival::NotEntered: break;
  }
}

// The row names become part of the test names, so they must be unique and hold nothing but
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(MenuRoom, MenuDoorStates, ::testing::ValuesIn(kDoorCases),
                         [](const ::testing::TestParamInfo<DoorCase>& i) { return std::string(i.param.name); });

// ---- the hall ----

struct HallCase {
  const char* name;
  // The rows fix two limits on the guide step: at 4 the hall still sends the camera to the first
  // door, at 5 it no longer does, and the guide texts are loaded up to 9.
  int isTStep;
  bool pending;
  bool autoGo;
  int maxLevel;
  int shutDoor;    // -1: every chapter is in the game
  int expectDoor;  // -1: the player looks around the hall
  // Whether the request is still set after arrival. A guide move leaves it set, while the other
  // rows that start with it clear it, even when no door can be entered.
  bool autoGoAfter;
};

// The guide comes first, then a pending opening, then the start request.
// GuideWinsOverPendingAndStart sets all three with maxLevel 2, yet goes to door 0. The pending and
// start moves both aim at the door whose index is maxLevel, so with 5 there is no such door and
// the player looks around.
const HallCase kHallCases[] = {
    {"GuideStartGoesToFirstDoor", 0, false, false, 0, -1, 0, false},
    {"GuideWinsOverPendingAndStart", 4, true, true, 2, -1, 0, true},
    {"PendingOpeningGoesToItsDoor", 5, true, false, 2, -1, 2, false},
    {"StartGoesToCurrentDoor", 9, false, true, 3, -1, 3, false},
    {"StartAtFirstDoor", 10, false, true, 0, -1, 0, false},
    {"PendingAtLastDoor", 10, true, false, 4, -1, 4, false},
    {"AllFinishedStartLooksAround", 10, false, true, 5, -1, -1, false},
    {"AllFinishedStalePendingLooksAround", 10, true, false, 5, -1, -1, false},
    {"NothingAskedLooksAround", 10, false, false, 2, -1, -1, false},
    {"ShutCurrentDoorLooksAround", 10, true, true, 2, 2, -1, false},
    {"ShutGuideDoorLooksAround", 0, false, false, 0, 0, -1, false},
};

void PrintTo(const HallCase& c, std::ostream* os) { *os << c.name; }

class MenuHallTurnOn : public MenuWorldTest, public ::testing::WithParamInterface<HallCase> {};

TEST_P(MenuHallTurnOn, MovesByPriorityOrLetsThePlayerLookAround) {
  const HallCase& c = GetParam();
  MenuSpec layout;
  if (c.shutDoor >= 0) layout.doors[static_cast<std::size_t>(c.shutDoor)].levelName = "";
  setState(c.maxLevel, c.pending, c.isTStep);
  openMenu(layout);
  // Set after the menu has opened, so the hall sees the row's value whatever happened during
  // start-up.
  data()->autoGoCurLevel = c.autoGo;
  // A marker text: if it is still there after the hall turns on, nothing was loaded.
  TutorialInfo::infoArr = {"not loaded"};

  rig()->gotoRoomOnNow(hall());

  if (c.expectDoor >= 0) {
    // camPart names the target as soon as a move starts, so the door is already expected here
    // while isMoving is still true.
    EXPECT_EQ(camPart(), door(c.expectDoor));
    EXPECT_TRUE(rig()->isMoving());
    EXPECT_FLOAT_EQ(rig()->lastMoveTime, 3);
  } else {
    EXPECT_EQ(camPart(), hall());
    EXPECT_FALSE(rig()->isMoving());
    EXPECT_TRUE(input().isOn());
  }
  EXPECT_EQ(data()->autoGoCurLevel, c.autoGoAfter);
  // The guide texts are loaded while the guide still runs.
  const bool loaded = TutorialInfo::infoArr != std::vector<std::string>{"not loaded"};
  EXPECT_EQ(loaded, c.isTStep <= 9);
  if (loaded) {
    EXPECT_EQ(TutorialInfo::infoArr, KestLocalization::Instance()->LoadGuideDataInfo());
  }
}

INSTANTIATE_TEST_SUITE_P(MenuRoom, MenuHallTurnOn, ::testing::ValuesIn(kHallCases),
                         [](const ::testing::TestParamInfo<HallCase>& i) { return std::string(i.param.name); });

// ---- the first door ----

class MenuFirstDoor : public MenuWorldTest {
 protected:
  eng::SceneObject* panel() const { return find("Entrance/Hall/Door0/Panel"); }
  // The panel slides along its local z from 0 down to the negative Room000::kOpenZ.
  float panelZ() const { return panel()->localPosition().z; }
  // No TutorialInfo instance counts as the guide not being shown.
  bool guideShown() const {
    TutorialInfo* t = TutorialInfo::instance();
    return t && t->object()->activeSelf();
  }
};

TEST_F(MenuFirstDoor, DuringTheGuideSlidesOpenAndLetsInAfterASecond) {
  setState(0, false, 2);
  openMenu();
  GotoLevelItem* entry = entryOf(0);
  EXPECT_FLOAT_EQ(panelZ(), 0);
  EXPECT_FALSE(entry->hasReady);
  EXPECT_FALSE(guideShown());

  rig()->gotoRoomOnNow(door(0));
  EXPECT_EQ(soundCount("varn_stone_slider_loop"), 1);
  EXPECT_TRUE(guideShown());
  // During the guide the player may not go back from this door; after it, canBack is true.
  EXPECT_FALSE(door(0)->canBack);
  stepSeconds(0.5f);
  EXPECT_LT(panelZ(), 0);
  EXPECT_GT(panelZ(), Room000::kOpenZ);
  EXPECT_FALSE(entry->hasReady);
  // 1.05 seconds after arrival the entry must be ready, while the panel gets until 1.35 seconds to
  // reach its end.
  stepSeconds(0.55f);
  EXPECT_TRUE(entry->hasReady);
  EXPECT_TRUE(entry->enabled());
  stepSeconds(0.3f);
  EXPECT_FLOAT_EQ(panelZ(), Room000::kOpenZ);
  EXPECT_EQ(camPart(), door(0));
}

TEST_F(MenuFirstDoor, AfterTheGuideStandsOpenAndIsReady) {
  setState(0, false, 5);
  openMenu();
  EXPECT_FLOAT_EQ(panelZ(), Room000::kOpenZ);
  EXPECT_TRUE(entryOf(0)->hasReady);

  rig()->gotoRoomOnNow(door(0));
  EXPECT_TRUE(entryOf(0)->enabled());
  EXPECT_TRUE(door(0)->canBack);
  EXPECT_TRUE(sounds_.empty());
  EXPECT_FALSE(guideShown());
  stepSeconds(1);
  EXPECT_EQ(camPart(), door(0));
}

TEST_F(MenuFirstDoor, AfterTheGuideBouncesToAPendingDoor) {
  // With maxLevel 1 the waiting door is door 1, so the first door behaves like the open doors with
  // a pending neighbour.
  setState(1, true, 10);
  openMenu();
  rig()->gotoRoomOnNow(door(0));
  EXPECT_FALSE(input().isOn());
  stepSeconds(0.55f);
  EXPECT_EQ(camPart(), hall());
  EXPECT_FLOAT_EQ(rig()->lastMoveTime, 4);
  stepSeconds(4.1f);
  EXPECT_EQ(camPart(), door(1)) << "the hall moves on to the waiting door";
}

TEST_F(MenuFirstDoor, ShutWhenItsSceneIsNotInTheGame) {
  MenuSpec layout;
  layout.doors[0].levelName = "chapterNotBuilt";  // a base-game chapter without its scene
  setState(0, false, 2);
  openMenu(layout);
  EXPECT_FALSE(door(0)->canOn);
  EXPECT_FALSE(entryOf(0)->hasReady);

  rig()->gotoRoomOnNow(door(0));
  // Longer than the 1.35 seconds an opening first door is given above, so a late slide would be
  // noticed.
  stepSeconds(2);
  EXPECT_FLOAT_EQ(panelZ(), 0);
  EXPECT_FALSE(entryOf(0)->hasReady);
  EXPECT_TRUE(sounds_.empty());
  EXPECT_FALSE(guideShown());
}

// ---- after a chapter is finished ----

class MenuAfterAChapter : public MenuWorldTest {};

TEST_F(MenuAfterAChapter, StartsAtItsDoorThenOpensTheNextOne) {
  setState(2, true, 10);
  // This must be set before openMenu, since start-up uses it to pick the first room. With maxLevel
  // 2 the finished chapter is behind door 1, and door 2 is the one to open.
  data()->needShowOpenLvlOnInit = true;
  openMenu();
  // At once in the finished chapter's door room, without the title.
  EXPECT_EQ(camPart(), door(1));
  EXPECT_FALSE(shown("UI/Title"));
  EXPECT_FALSE(shown("UI/Start"));
  EXPECT_NEAR(glm::distance(rig()->object()->position(), door(1)->object()->position()), 0, 1e-4);
  EXPECT_FALSE(input().isOn());

  stepSeconds(0.55f);
  EXPECT_EQ(camPart(), hall());
  stepSeconds(4.1f);
  EXPECT_EQ(camPart(), door(2));
  // Past the three-second flight. The opening sound is expected once the camera has landed, not
  // when door 2 becomes its target.
  stepSeconds(3.1f);
  EXPECT_FALSE(rig()->isMoving());
  EXPECT_EQ(soundCount("varn_hit_limit_3"), 1);
  EXPECT_FALSE(data()->needShowOpenLvl);
  EXPECT_FALSE(data()->needShowOpenLvlOnInit);
  stepSeconds(1.1f);
  EXPECT_TRUE(entryOf(2)->hasReady);
  EXPECT_TRUE(entryOf(2)->enabled());
}

// ---- entering a chapter ----

class MenuEnterChapter : public MenuWorldTest {
 protected:
  void SetUp() override {
    MenuWorldTest::SetUp();
    // The loading scene must exist on its own, because entering a chapter goes there first.
    writeScene("Load", loadScene());
  }
  LevelChanger* changer() const { return LevelChanger::instance(); }
  // Calls the entry directly instead of going through screen input, so what is tested is the
  // entry's own readiness check.
  bool touch(int doorIndex) { return entryOf(doorIndex)->onDown(eng::Finger{}) != nullptr; }
  // Frames until the scene is `name` (at most `limit`); -1 when it never is.
  int framesUntilScene(const std::string& name, int limit = 400) {
    // The name is checked before each step, so 0 means the scene was already there, and a limit of
    // 3 allows three frames of waiting.
    for (int n = 0; n <= limit; ++n) {
      if (world_->sceneName() == name) return n;
      steps(1);
    }
    return -1;
  }
};

TEST_F(MenuEnterChapter, BaseGameChapterLoadsThroughTheLoadingScene) {
  setState(0, false, 10);
  openMenu();
  rig()->gotoRoomOnNow(door(0));
  touch(0);
  EXPECT_EQ(Load::SceneName, "chapter14");
  EXPECT_EQ(Load::SceneIndex, 1);
  EXPECT_EQ(Load::packIndex, 0);
  // The changer only goes as far as the loading scene; the real target waits in Load::SceneName.
  EXPECT_EQ(changer()->sceneName, "Load");
  // The camera moves into the door while the screen fades; the player can touch nothing.
  EXPECT_FALSE(input().isOn());
  EXPECT_EQ(camPart(), inside(0));
  EXPECT_FLOAT_EQ(rig()->lastMoveTime, 1);

  // At least one frame must pass, and -1 fails too, so this also demands that the scene arrives
  // within three frames.
  EXPECT_GE(framesUntilScene("Load", 3), 1);
  EXPECT_GE(framesUntilScene("chapter14"), 100);
}

TEST_F(MenuEnterChapter, PackedChapterWithItsPackRecordsLevelAndPack) {
  usePacks({"pack1"});
  setState(1, false, 10);
  openMenu();
  rig()->gotoRoomOnNow(door(1));
  touch(1);
  EXPECT_EQ(Load::SceneName, "lvl2");
  EXPECT_EQ(Load::SceneIndex, 2);
  EXPECT_EQ(Load::packIndex, 1);
  EXPECT_EQ(changer()->sceneName, "Load");
  EXPECT_EQ(camPart(), inside(1));
  EXPECT_GE(framesUntilScene("Load", 3), 1);
}

TEST_F(MenuEnterChapter, PackedChapterWithoutItsPackMovesNothing) {
  usePacks({});
  setState(1, false, 10);
  openMenu();
  rig()->gotoRoomOnNow(door(1));
  touch(1);
  // The message is compared as written, so changing its text in the game breaks this test.
  EXPECT_TRUE(log_.hasLine(vtest::LogCapture::Level::Warning, "DownLevdddddddd>>>>>>>>>>>>>>2"));
  EXPECT_TRUE(input().isOn());
  EXPECT_EQ(camPart(), door(1));
  EXPECT_FALSE(changer()->fading());
  EXPECT_EQ(Load::SceneName, "lvl0");
  // The pack manager turned to the missing pack (its download window's pack).
  EXPECT_EQ(GameAssetPack::Instance()->curPackName, "pack1");
  // An accepted touch reaches the loading scene within three frames, so five are enough to show
  // that no change is coming.
  steps(5);
  EXPECT_EQ(world_->sceneName(), "SelectScene");
}

TEST_F(MenuEnterChapter, AnEntryThatIsNotReadyDoesNothing) {
  setState(0, false, 2);  // the guide's door is still closed
  openMenu();
  rig()->gotoRoomOnNow(door(0));
  // No frame has passed since arrival, so the panel has only begun its slide and the entry is not
  // ready yet.
  touch(0);
  EXPECT_FALSE(changer()->fading());
  EXPECT_EQ(Load::SceneName, "lvl0");
}

struct InGameCase {
  const char* levelName;
  int packIndex;
  bool inGame;
};

TEST_F(MenuEnterChapter, ChapterInGameNeedsANameAndAScenePackedOrNot) {
  // Pack 1 is here and holds lvl2; pack 2 is here and holds nothing; pack 3 is still to be
  // fetched (what it holds is not known before it arrives).
  usePacks({"pack1", "pack2"}, {{"pack1", {"lvl2"}}, {"pack2", {}}});
  // An absent pack gets the benefit of the doubt, a present one does not: lvl4 in pack 3 counts as
  // in the game, while lvl3 in pack 1 does not.
  const InGameCase cases[] = {
      {"chapter14", 0, true},   // a base-game chapter whose scene exists
      {"missing", 0, false},    // a base-game chapter without its scene
      {"missing", -1, false},
      {"", 0, false},           // no chapter named
      {"", 2, false},
      {"lvl2", 1, true},        // in its pack
      {"lvl3", 1, false},       // its pack is here without it
      {"lvl2", 2, false},
      {"lvl4", 3, true},        // its pack may bring it
      {"lvl4", 7, false},       // no such pack
  };
  for (const InGameCase& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.levelName + "\" pack " + std::to_string(c.packIndex));
    auto* item = world_->createObject("Entry")->addComponent<GotoLevelItem>();
    item->levelName = c.levelName;
    item->packIndex = c.packIndex;
    EXPECT_EQ(item->chapterInGame(), c.inGame);
  }
  // Once pack 3 has arrived without it, its door is shut.
  GameAssetPack* manager = GameAssetPack::Instance();
  manager->curPackName = "pack3";
  manager->StartDownload(false);
  // The bundle is put in place before the request finishes, so what arrives is a pack without
  // scenes.
  packs_->setBundle("pack3", vtest::MemoryBundle::withScenes("pack3", {}));
  ASSERT_NE(packs_->lastRequest("pack3"), nullptr);
  packs_->lastRequest("pack3")->finish();
  steps(2);
  // Proves that the pack is here, so the refusal below comes from what it lacks and not from its
  // absence.
  ASSERT_TRUE(manager->getCanPlay(3));
  auto* later = world_->createObject("Entry")->addComponent<GotoLevelItem>();
  later->levelName = "lvl4";
  later->packIndex = 3;
  EXPECT_FALSE(later->chapterInGame());
}

// ---- the title view ----

class MenuTitleView : public MenuWorldTest {
 protected:
  std::vector<float> titleAlphas() const {
    std::vector<float> out;
    for (eng::UiImage* img : find("UI/Title")->getComponentsInChildren<eng::UiImage>(true)) out.push_back(img->color.a);
    return out;
  }
};

TEST_F(MenuTitleView, ShowsTheTitleAndHardlyTurns) {
  setState(1, false, 10);
  openMenu();
  EXPECT_EQ(camPart(), entrance());
  EXPECT_TRUE(shown("UI/Title"));
  EXPECT_TRUE(shown("UI/Start"));
  EXPECT_TRUE(shown("An0"));
  EXPECT_TRUE(shown("An1"));
  EXPECT_FLOAT_EQ(rig()->xSensitivity, InitRoom0::kTitleSensitivity);
  EXPECT_FLOAT_EQ(rig()->ySensitivity, InitRoom0::kTitleSensitivity);
  // The title may fade in, so full opacity is expected only after 0.6 seconds.
  stepSeconds(0.6f);
  for (float a : titleAlphas()) EXPECT_FLOAT_EQ(a, 1);

  rig()->gotoRoomOnNow(hall());
  EXPECT_FLOAT_EQ(rig()->xSensitivity, InitRoom0::kRoomSensitivity);
  EXPECT_FLOAT_EQ(rig()->ySensitivity, InitRoom0::kRoomSensitivity);
}

TEST_F(MenuTitleView, StartControlFliesToTheHallAndOnToTheCurrentDoor) {
  MenuSpec layout;
  layout.startButton = true;
  setState(2, false, 10);
  openMenu(layout);
  EXPECT_TRUE(data()->autoGoCurLevel) << "set when the start control's scene starts";
  stepSeconds(0.6f);

  // Cleared again so that the true below can only come from the touch.
  data()->autoGoCurLevel = false;
  auto* start = find("StartBtn")->getComponent<StartPlayGameBtn>();
  start->onDown(eng::Finger{});
  EXPECT_TRUE(data()->autoGoCurLevel);
  EXPECT_EQ(camPart(), hall());
  EXPECT_FALSE(shown("UI/Start"));
  EXPECT_FALSE(shown("An0"));
  EXPECT_FALSE(shown("An1"));
  stepSeconds(0.6f);
  for (float a : titleAlphas()) EXPECT_FLOAT_EQ(a, 0);
  EXPECT_FLOAT_EQ(rig()->xSensitivity, InitRoom0::kRoomSensitivity);

  // Waits for the hall to pass the camera on, with a limit of 600 frames so that a missing move
  // fails the check below instead of hanging.
  for (int i = 0; i < 600 && camPart() == hall(); ++i) steps(1);
  EXPECT_EQ(camPart(), door(2));
  // The hall uses up the request when it starts the move, as in StartGoesToCurrentDoor.
  EXPECT_FALSE(data()->autoGoCurLevel);
}

}  // namespace
}  // namespace menu_test
