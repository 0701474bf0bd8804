// The room tree's back button in the workshop: it shows exactly where a press takes the
// player somewhere, and a press where it is hidden reaches nothing.
#include "game/room/room_back_btn.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ui_canvas_group.h"
#include "tests/game/room/workshop_world.h"

namespace workshop {
namespace {

class RoomBackBtnTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    startChapter();
    steps(1);
  }
  RoomBackBtn* button() const { return find("UI/UpBtn")->getComponent<RoomBackBtn>(); }
  eng::UiCanvasGroup* group() const { return find("UI/UpBtn")->getComponent<eng::UiCanvasGroup>(); }
  // Shown and pressable, or hidden and letting touches through.
  void expectShown(bool shown) {
    ASSERT_NE(button(), nullptr);
    EXPECT_EQ(button()->shown(), shown);
    EXPECT_EQ(group()->blocksRaycasts, shown);
    EXPECT_EQ(group()->interactable, shown);
    steps(int(RoomBackBtn::kFadeTime / vtest::kDt) + 1);
    EXPECT_EQ(group()->alpha, shown ? 1.0f : 0.0f);
  }
  // Where the press led: the room part the camera ends in, and whether a close-up is open.
  struct After {
    std::string part;
    bool closeUp;
  };
  After pressIt() {
    tap(centreOf("UI/UpBtn"));
    waitForInput();
    steps(2);
    return {curPart(), !touch()->isMain};
  }
};

TEST_F(RoomBackBtnTest, HiddenInTheHallShownOneLevelDown) {
  EXPECT_EQ(curPart(), "90");
  expectShown(false);
  const int clicks = clicks_;
  const After hall = pressIt();
  EXPECT_EQ(hall.part, "90") << "nothing above the hall";
  EXPECT_EQ(clicks_, clicks) << "the hidden button is not pressed";

  enterNow("90_0");
  expectShown(true);
  const After back = pressIt();
  EXPECT_EQ(back.part, "90");
  expectShown(false);
}

TEST_F(RoomBackBtnTest, AnOpenCloseUpShowsItEvenInTheHall) {
  rm()->ShowToolWin("pop0");
  steps(1);
  expectShown(true);
  const After closed = pressIt();
  EXPECT_FALSE(closed.closeUp);
  EXPECT_EQ(closed.part, "90");
  expectShown(false);
}

TEST_F(RoomBackBtnTest, AHeldBackActionHidesIt) {
  enterNow("90_0");
  struct Case {
    const char* what;
    bool gameAllows, partAllows;
  };
  for (const Case& c : {Case{"held by the chapter", false, true}, Case{"held by the part", true, false}}) {
    SCOPED_TRACE(c.what);
    gm()->canBack = c.gameAllows;
    part("90_0")->canBack = c.partAllows;
    steps(1);
    expectShown(false);
    EXPECT_EQ(pressIt().part, "90_0");
    gm()->canBack = part("90_0")->canBack = true;
    steps(1);
    expectShown(true);
  }
}

}  // namespace
}  // namespace workshop
