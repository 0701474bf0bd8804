// The hall and chapter 14 as a player meets them, dressed with their models: each view is
// looked at in a real window, and where the view's camera puts each of its key objects the
// picture shows that very object. Drawn once more without it, those pixels change (they are
// its own, not the wall, the floor or the sky behind it, nor anything standing in front of
// it), and the pieces a player works show their enamel colour (judged by hue, not by how
// bright the room's light makes them). Chapter 14 is seeded at the progress where its views
// hold what they show: fresh, with the dials up, with the tower risen, and with the tower
// lowered onto its podium. Each picture can be kept with VELLAMAR_SHOTS. Needs a display
// (CTest runs these under Xvfb, beside the other window tests).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/room_look.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/kest_data.h"
#include "game/room/kest_touch_manager.h"
#include "tests/support/display.h"
#include "tests/support/game_window.h"

namespace {

using vtest::GameWindow;
using vtest::Pixels;

// ---- colour families, by hue: the room's light decides how bright they are ----
int hi(SDL_Color c) { return std::max({c.r, c.g, c.b}); }
int lo(SDL_Color c) { return std::min({c.r, c.g, c.b}); }
bool amber(SDL_Color c) { return c.r >= 40 && c.r > c.g + 20 && c.g > c.b; }
bool red(SDL_Color c) { return c.r >= 30 && c.r > 2 * c.g && c.r > 2 * c.b; }
bool rose(SDL_Color c) { return c.r >= 30 && c.r > c.g + 20 && c.b > c.g; }
bool teal(SDL_Color c) { return c.g >= 15 && c.g > c.r + 8 && c.b > c.r; }
bool blue(SDL_Color c) { return c.b >= 30 && c.b > c.r + 15 && c.b > c.g + 5; }
bool purple(SDL_Color c) { return c.b >= 30 && c.b > c.g + 20 && c.r > c.g + 8; }
bool gold(SDL_Color c) { return c.r >= 35 && c.r >= c.g && c.g > c.b + 8 && c.r > c.b + 25; }
bool pale(SDL_Color c) { return lo(c) > 60 && hi(c) - lo(c) < 50; }
bool glowing(SDL_Color c) { return c.r > 200 && c.g > 170; }

// A key object of a view: where its pivot (or a point of its own frame) lands on the screen,
// what it is, and the colour family it must show there (none: only that it shows).
struct Mark {
  const char* path;
  const char* what;
  bool (*colour)(SDL_Color) = nullptr;
  eng::Vec3 local{0.0f};
};

struct View {
  const char* look;  // a room part's id or a close-up's name
  std::vector<Mark> marks;
};

// One window: a scene with chapter 14's first `stepsDone` steps finished, and its views.
struct Setting {
  const char* scene;
  int stepsDone;
  std::vector<View> views;
};

constexpr int kWidth = 1224, kHeight = 684;
constexpr int kChapter14Steps = 37;
constexpr int kHalf = 2;  // the 5 x 5 pixels around a mark

// The mean over the pixels around (x, y) of the largest channel difference between two shots.
float difference(const Pixels& a, const Pixels& b, int x, int y) {
  int sum = 0, n = 0;
  for (int dy = -kHalf; dy <= kHalf; ++dy)
    for (int dx = -kHalf; dx <= kHalf; ++dx, ++n) {
      const SDL_Color p = a.at(x + dx, y + dy), q = b.at(x + dx, y + dy);
      sum += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    }
  return float(sum) / float(n);
}

int countOf(const Pixels& px, int x, int y, bool (*test)(SDL_Color)) {
  int n = 0;
  for (int dy = -kHalf; dy <= kHalf; ++dy)
    for (int dx = -kHalf; dx <= kHalf; ++dx) n += test(px.at(x + dx, y + dy));
  return n;
}

class DressedViews : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!vtest::haveDisplay()) GTEST_SKIP() << "no display (CTest runs this under Xvfb)";
  }

  static GameWindow::Seed progress(int stepsDone) {
    GameWindow::Seed s;
    s.ints["isTStep"] = 10;  // past the guide
    std::string steps;
    for (int i = 0; i < kChapter14Steps; ++i) steps += std::string(i ? "|" : "") + (i < stepsDone ? "1" : "0");
    s.texts[KestData::stepKey(14)] = steps;
    return s;
  }

  // The renderers of an object and everything under it, shown or not.
  static void show(eng::SceneObject* o, bool shown, std::vector<eng::MeshRenderer*>& hidden) {
    if (shown) {
      for (eng::MeshRenderer* m : hidden) m->visible = true;
      hidden.clear();
      return;
    }
    for (eng::MeshRenderer* m : o->getComponentsInChildren<eng::MeshRenderer>())
      if (m->visible) {
        m->visible = false;
        hidden.push_back(m);
      }
  }

  void checkMark(const View& view, const Mark& mark, const Pixels& shown) {
    SCOPED_TRACE(std::string(mark.what) + " (" + mark.path + ")");
    eng::World& world = win.world();
    eng::SceneObject* o = world.find(mark.path);
    ASSERT_NE(o, nullptr) << mark.path << " is not in the scene";
    eng::Camera* cam = KestTouchManager::touchCamera(world);
    ASSERT_NE(cam, nullptr) << "no camera draws " << view.look;
    const eng::Vec3 s = cam->worldToScreenPoint(o->transformPoint(mark.local), eng::Vec2(kWidth, kHeight));
    const int x = int(s.x), y = kHeight - 1 - int(s.y);
    ASSERT_GT(s.z, 0.0f) << mark.path << " is behind the camera";
    ASSERT_TRUE(x > kHalf && x < kWidth - 1 - kHalf && y > kHalf && y < kHeight - 1 - kHalf)
        << mark.path << " is off the screen at " << x << "," << y;
    // Without it, then with it again: its pixels change, and come back as they were.
    std::vector<eng::MeshRenderer*> hidden;
    show(o, false, hidden);
    ASSERT_FALSE(hidden.empty()) << mark.path << " draws nothing";
    win.frames(1);
    const Pixels without = win.shot(std::string(view.look) + "_without_" + o->name());
    show(o, true, hidden);
    win.frames(1);
    const Pixels again = win.shot(std::string(view.look) + "_again");
    const SDL_Color p = shown.at(x, y);
    EXPECT_LT(difference(shown, again, x, y), 4.0f) << "the picture at " << x << "," << y << " does not hold still";
    EXPECT_GT(difference(shown, without, x, y), 8.0f)
        << "at " << x << "," << y << " the picture is not " << mark.path << "'s (" << int(p.r) << "," << int(p.g) << ","
        << int(p.b) << " with it, " << int(without.at(x, y).r) << "," << int(without.at(x, y).g) << ","
        << int(without.at(x, y).b) << " without)";
    if (mark.colour) {
      EXPECT_GE(countOf(shown, x, y, mark.colour), 15)
          << "at " << x << "," << y << " the colour is " << int(p.r) << "," << int(p.g) << "," << int(p.b);
    }
  }

  // Steps frames until the camera has come to rest (its flight into the view ended).
  void settle() {
    eng::Mat4 last(0.0f);
    for (int i = 0, still = 0; i < 240 && still < 3; ++i) {
      win.frames(1);
      const eng::Camera* cam = KestTouchManager::touchCamera(win.world());
      const eng::Mat4 now = cam ? cam->object()->localToWorld() : eng::Mat4(0.0f);
      still = now == last ? still + 1 : 0;
      last = now;
    }
  }

  void checkSetting(const Setting& setting) {
    SCOPED_TRACE(std::string(setting.scene) + " after " + std::to_string(setting.stepsDone) + " steps");
    std::string problem;
    ASSERT_TRUE(win.open(kWidth, kHeight, setting.scene, progress(setting.stepsDone), problem)) << problem;
    win.frames(40);  // the saved progress is read at 0.35 s
    if (std::string(setting.scene) == "chapter14") {
      const KestData* data = KestData::Instance();
      ASSERT_NE(data, nullptr);
      ASSERT_EQ(int(data->finishStepArr.size()), kChapter14Steps) << "the chapter's steps changed; the seeds with them";
      EXPECT_EQ(std::count(data->finishStepArr.begin(), data->finishStepArr.end(), 1), setting.stepsDone);
    }
    for (const View& view : setting.views) {
      SCOPED_TRACE(view.look);
      ASSERT_TRUE(lookFromRoom(win.world(), view.look)) << view.look;
      win.frames(10);
      settle();
      const Pixels shown = win.shot(view.look);
      ASSERT_EQ(shown.width, kWidth);
      ASSERT_EQ(shown.height, kHeight);
      for (const Mark& mark : view.marks) checkMark(view, mark, shown);
    }
    win.close();
  }

  GameWindow win;
};

TEST_F(DressedViews, TheHallShowsItsDoorsWhereItsViewsPutThem) {
  checkSetting({"SelectScene", 0,
                {{"0",
                  {{"Hall/Door14/Surround/PassageEnd/Emblem", "the ring in the open first door", gold, eng::Vec3(0.32f, 0, 0)},
                   {"Hall/Door16/Wings/LeftDoor/Panel", "the middle door's left wing", teal, eng::Vec3(-0.36f, 0.05f, 0)},
                   {"HallModel/Column345", "a red column", red, eng::Vec3(0, -0.5f, 0)}}},
                 // The hall's first visit takes the camera on to the open first door.
                 {"0_0",
                  {{"Hall/Door14/Surround/PassageEnd/Emblem", "the ring at the end of the first passage", gold,
                    eng::Vec3(0.32f, 0, 0)},
                   {"Hall/Door14/Surround/JambLeft", "the first door's lacquered jamb", red, eng::Vec3(0.055f, 0, 0)}}},
                 // Back in the hall, the player looks round at the doors.
                 {"0_0",
                  {{"Hall/Door16/Wings/RightDoor/Panel", "the middle door's right wing", teal, eng::Vec3(0.36f, 0.05f, 0)},
                   {"Hall/Door15/Surround/JambLeft", "door 15's lacquered jamb", red, eng::Vec3(0.055f, 0, 0)}}},
                 {"0_0_0",
                  {{"Hall/Door14/Surround/PassageEnd/Emblem", "the open passage's golden ring", gold,
                    eng::Vec3(0.32f, 0, 0)},
                   {"Hall/Door14/Surround/PassageEnd", "the lit end of the passage", nullptr, eng::Vec3(0, -0.8f, 0)}}},
                 {"0_0_1",
                  {{"Hall/Door15/Wings/LeftDoor/Panel", "door 15's left wing", teal, eng::Vec3(-0.36f, 0.05f, 0)},
                   {"Hall/Door15/Wings/RightDoor/Knob", "door 15's ring pull", gold}}},
                 {"0_0_2", {{"Hall/Door16/Wings/RightDoor/Panel", "door 16's right wing", teal, eng::Vec3(0.36f, 0.05f, 0)}}},
                 {"0_0_3", {{"Hall/Door17/Wings/LeftDoor/Panel", "door 17's left wing", teal, eng::Vec3(-0.36f, 0.05f, 0)}}},
                 {"0_0_4", {{"Hall/Door18/Wings/RightDoor/Panel", "door 18's right wing", teal, eng::Vec3(0.36f, 0.05f, 0)}}}}});
}

TEST_F(DressedViews, Chapter14ShowsEachRoomPartsPiecesWhereItsViewPutsThem) {
  // As the player arrives: past the guide, nothing else done.
  checkSetting({"chapter14", 0,
                {{"14",
                  {{"GuideBox/Body", "the guide's box"},
                   {"Table/Top", "the table under it", nullptr, eng::Vec3(-0.4f, 0.03f, 0.3f)},
                   {"Grounds/GatePostL", "the gate's red post", red},
                   {"Grounds/GateLanternR", "a lantern of the gate", gold}}},
                 {"14_2",
                  {{"GuideBox/Catch", "the box's red catch", red},
                   {"GuideBox/Lever/Knob", "the box's lever", amber},
                   {"GuideBox/topC", "the box's lid", red, eng::Vec3(0.15f, 0.02f, 0.2f)}}},
                 {"14_0",
                  {{"Courtyard/Clock/Face/Spring/Wing", "the clock's spring", amber},
                   {"Courtyard/ChestLeft/Front/Drawer", "the left chest's drawer", amber, eng::Vec3(0.25f, 0, -0.19f)},
                   {"Courtyard/ChestRight/Front/Drawer", "the right chest's drawer", amber, eng::Vec3(-0.25f, 0, -0.19f)},
                   {"Courtyard/TabletWall/Gate/Door", "the red gate of the tablet wall", red, eng::Vec3(0.25f, 0.3f, 0)},
                   {"Courtyard/Lock/LongPan/Disc", "the dragon lock's jade disc", teal, eng::Vec3(0.18f, 0, 0.1f)}}},
                 {"14_0_0",
                  {{"Courtyard/Clock/Face/Dial", "the clock's face", pale, eng::Vec3(-0.2f, 0, -0.15f)},
                   {"Courtyard/Clock/Face/Spring/Wing", "the clock's spring", amber},
                   {"Courtyard/Clock/Face/Hub", "the hands' hub"}}},
                 {"14_0_3",
                  {{"Courtyard/Lock/Plate", "the lock's keyhole plate", gold, eng::Vec3(0.07f, -0.09f, 0)},
                   {"Courtyard/Lock/Niche/MinuteHand", "the minute hand in the niche", blue, eng::Vec3(0.1f, 0, 0)}}},
                 {"14_0_4",
                  {{"Courtyard/ChestLeft/Front/Drawer", "the drawer", amber, eng::Vec3(0.25f, 0, -0.19f)},
                   {"Courtyard/ChestLeft/Lock", "the chest's keyhole", gold, eng::Vec3(0.021f, 0, -0.01f)}}},
                 {"14_0_5", {{"Courtyard/ChestRight/Front/Drawer", "the drawer", amber, eng::Vec3(-0.25f, 0, -0.19f)}}},
                 {"14_0_6",
                  {{"Courtyard/TabletWall/Gate/Boss", "the gate's red boss", red},
                   {"Courtyard/TabletWall/LeftNiche/Outline", "the sun niche's gold frame", gold, eng::Vec3(-0.3f, 0, 0)},
                   {"Courtyard/TabletWall/RightNiche/Outline", "the moon niche's silver frame", blue, eng::Vec3(0.3f, 0, 0)},
                   {"Courtyard/Altar/Plinth", "the altar"}}},
                 {"14_0_6_0",
                  {{"Courtyard/TabletWall/LeftNiche/Seal", "the sun seal over the niche", gold},
                   {"Courtyard/TabletWall/LeftNiche/Press", "the niche's press", amber}}},
                 {"14_0_6_1",
                  {{"Courtyard/TabletWall/RightNiche/Seal", "the moon seal over the niche", pale, eng::Vec3(-0.04f, -0.03f, 0)},
                   {"Courtyard/TabletWall/RightNiche/Press", "the niche's press", amber}}},
                 {"14_0_7",
                  {{"Courtyard/Altar/Bowl", "the altar's bowl", gold, eng::Vec3(0.12f, 0, 0)},
                   {"Courtyard/Altar/Plinth", "the altar's stone", nullptr, eng::Vec3(0, 0.2f, -0.3f)}}},
                 {"14_1",
                  {{"BackDoor/houMen/Panel", "the back door", red, eng::Vec3(0, 0, 0.4f)},
                   {"BackDoor/KnobPart/Knob", "the door's knob", rose},
                   {"BackDoor/Cabinet/qianMen/Panel", "the cabinet's lattice door", nullptr, eng::Vec3(0.2f, 0, 0.15f)}}},
                 {"14_1_0",
                  {{"BackDoor/Cabinet/qianMen/Hollow", "the jade's hollow in the cabinet door", teal},
                   {"BackDoor/Cabinet/gouZi/Latch", "the cabinet's latch", gold}}},
                 {"14_1_1", {{"BackDoor/Cabinet/SideButton", "the cabinet's side button", pale}}},
                 {"14_1_3",
                  {{"BackDoor/KnobPart/Knob", "the knob", rose},
                   {"BackDoor/KnobPart/Rose", "the knob's bronze rose", nullptr, eng::Vec3(0.11f, 0, 0)}}},
                 {"pop0", {{"Pops/pop0/Tool", "the bronze key", gold, eng::Vec3(0.1f, 0, 0)}}},
                 {"pop1", {{"Pops/pop1/Tool", "the minute hand", blue, eng::Vec3(0, 0.2f, 0)}}},
                 {"pop2", {{"Pops/pop2/Tool", "the sun tablet", amber, eng::Vec3(0.25f, 0, 0)}}},
                 {"pop3", {{"Pops/pop3/Tool", "the moon tablet", pale, eng::Vec3(-0.3f, 0, 0)}}},
                 {"pop4", {{"Pops/pop4/Tool", "the lacquer casket", purple, eng::Vec3(0.28f, -0.08f, -0.31f)}}},
                 {"pop5", {{"Pops/pop5/Tool/Pearl", "the dragon pearl", glowing}}},
                 {"pop6", {{"Pops/pop6/Tool", "the iron crank", amber}}},
                 {"pop7", {{"Pops/pop7/Tool", "the jade disc", teal, eng::Vec3(0.25f, 0, 0)}}}}});
  // The clock turned to its hour: the dials up, their clue on the tablet between them.
  checkSetting({"chapter14", 7,
                {{"14_0_1",
                  {{"Courtyard/ZhongPanAll/DialStand/Trigrams/Dial0", "the rose dial", rose, eng::Vec3(0.15f, 0.03f, 0.1f)},
                   {"Courtyard/ZhongPanAll/DialStand/Trigrams/Dial1", "the amber dial", amber, eng::Vec3(-0.15f, 0.03f, 0.1f)},
                   {"Courtyard/ZhongPanAll/DialStand/Trigrams/Dial2", "the teal dial", teal, eng::Vec3(0.15f, 0.03f, -0.1f)},
                   {"Courtyard/ZhongPanAll/DialStand/Trigrams/Dial3", "the blue dial", blue, eng::Vec3(-0.15f, 0.03f, -0.1f)},
                   {"Courtyard/ZhongPanAll/DialStand/KeyTablet/Quarter0", "the tablet's rose quarter", rose, eng::Vec3(0.07f, 0, 0.07f)},
                   {"Courtyard/ZhongPanAll/DialStand/KeyTablet/Quarter3", "the tablet's blue quarter", blue, eng::Vec3(-0.07f, 0, -0.07f)}}}}});
  // The dials solved: the tower risen, its puzzles waiting stage by stage.
  checkSetting({"chapter14", 12,
                {{"14_0_2",
                  {{"Courtyard/Tower/ShengLou/tower2/ShellPart/ShellPuzzle/ShellTurn/Shell3", "the shell stage's turning disc", nullptr,
                    eng::Vec3(0.2f, -0.045f, 0)},
                   {"Courtyard/Tower/ShengLou/tower1/Body", "a stage of the tower", nullptr, eng::Vec3(0.9f, 0, -1.0f)}}},
                 {"14_0_2_0",
                  {{"Courtyard/Tower/ShengLou/tower0/RingPart/Rings/Ring0", "the rose ring", rose, eng::Vec3(0.1f, 0, -0.2f)},
                   {"Courtyard/Tower/ShengLou/tower0/RingPart/Rings/Ring3", "the blue ring", blue, eng::Vec3(0.1f, 0, -0.2f)}}},
                 {"14_0_2_1_0",
                  // on the block's own enamel, above and below its carved face
                  {{"Courtyard/Tower/ShengLou/tower1/BlockPart/BlockPuzzle/Blocks/Block0", "a block", blue, eng::Vec3(0.0f, 0.07f, -0.07f)},
                   {"Courtyard/Tower/ShengLou/tower1/BlockPart/BlockPuzzle/Blocks/Block7", "a block", blue, eng::Vec3(0.0f, -0.07f, -0.07f)}}},
                 {"14_0_2_2_0",
                  {{"Courtyard/Tower/ShengLou/tower2/ShellPart/ShellPuzzle/ShellTurn/Shell3/Button", "the shell's red button", red},
                   {"Courtyard/Tower/ShengLou/tower2/ShellPart/ShellPuzzle/OrderPanel/Slab", "the order panel", nullptr,
                    eng::Vec3(0.1f, 0.1f, 0)}}},
                 {"14_0_2_3_0",
                  {{"Courtyard/Tower/ShengLou/tower3/PistonPart/PistonPuzzle/Pistons/Rig/Piston0/Rod", "a purple piston", purple},
                   {"Courtyard/Tower/ShengLou/tower3/PistonPart/PistonPuzzle/Pistons/Rig/Piston3/Rod", "an amber piston", amber}}},
                 {"14_0_2_4",
                  {{"Courtyard/Tower/ShengLou/Base/LidPart/Lid/Cap", "the lid", amber, eng::Vec3(0.08f, 0, -0.04f)},
                   {"Courtyard/Tower/ShengLou/Base/LidPart/SunTablet", "the sun tablet on its ledge", gold, eng::Vec3(0.08f, 0, 0)}}},
                 {"14_0_2_5",
                  {{"Courtyard/Tower/ShengLou/Base/LinePart/Tiles/Tile1", "a line tile", teal, eng::Vec3(0.03f, 0.03f, 0)},
                   {"Courtyard/Tower/ShengLou/Base/LinePart/Tiles/EndL", "the line's end"}}},
                }});
  // The tower's puzzles done: the tower lowered onto its podium, the crank on its shelf.
  checkSetting({"chapter14", 15,
                {{"14_0_2_6", {{"Courtyard/Tower/JiangLou/CrankShelf/IronCrank/Bar", "the iron crank", amber}}},
                 {"14_0_2_7",
                  {{"Courtyard/Tower/JiangLou/SideDoor/Socket", "the crank's red socket", red},
                   {"Courtyard/Tower/JiangLou/SideDoor/MoonTablet", "the moon tablet behind the door", pale, eng::Vec3(-0.06f, 0, 0)},
                   {"Courtyard/Tower/JiangLou/SideDoor/GearA/Disc", "a gear", gold, eng::Vec3(0.08f, 0, 0)}}}}});
}

}  // namespace
