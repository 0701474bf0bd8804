// The chapter tool tables, the picture paths and the picture lookup: the scene's list
// first, then the packaged picture, else none.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/files/assets.h"
#include "engine/scene/world.h"
#include "engine/ui/png_size.h"
#include "game/core/kest_data.h"
#include "game/core/room_imgs.h"
#include "game/core/tool_data.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/workshop_fixture.h"

namespace {

// Pairs a chapter number with a view of its table and the number of rows expected there; the span
// does not own the rows.
struct Table {
  int chapter;
  std::span<const ToolItem> tools;
  std::size_t size;
};
// The sizes are written out by hand, so adding or losing a row in a table fails the test until
// this list is changed too.
const Table kChapters[] = {{14, ToolData::Tool_14, 8},
                           {15, ToolData::Tool_15, 5},
                           {16, ToolData::Tool_16, 3},
                           {17, ToolData::Tool_17, 10},
                           {18, ToolData::Tool_18, 14}};

// In these tables a row's position is also its picture index and its item id, so inserting a row
// in the middle means renumbering those after it.
TEST(ToolDataTest, ChapterTablesFollowTheirRowNumbers) {
  for (const Table& t : kChapters) {
    SCOPED_TRACE(t.chapter);
    ASSERT_EQ(t.tools.size(), t.size);
    // Compares addresses, not contents: the lookup must hand out the table itself. Chapters
    // without a table give an empty span.
    EXPECT_EQ(ToolData::tableForChapter(t.chapter).data(), t.tools.data());
    for (std::size_t i = 0; i < t.tools.size(); ++i) {
      SCOPED_TRACE(i);
      const ToolItem& row = t.tools[i];
      EXPECT_EQ(row.imgIndex, int(i));
      EXPECT_EQ(row.itemid, int(i));
      EXPECT_TRUE(row.showInfo.empty());
      EXPECT_EQ(row.totalNum, 1);
      EXPECT_EQ(row.useNum, 1);
      // Chapter 18's tool 6 is looked at in tool 5's close-up.
      const std::string pop = t.chapter == 18 && i == 6 ? "pop5" : "pop" + std::to_string(i);
      EXPECT_EQ(row.popRoomPartId, pop);
    }
  }
  EXPECT_TRUE(ToolData::tableForChapter(0).empty());
  EXPECT_TRUE(ToolData::tableForChapter(19).empty());
}

// findTool searches whatever curToolArr currently views, a static shared by all code, so the test
// sets it first. With three rows, 2 is the last valid id; 3 and -1 return null and each log an
// error naming the id and the table's size.
TEST(ToolDataTest, FindToolOnlyInTheRunningTable) {
  vtest::LogCapture log;
  ToolData::curToolArr = ToolData::Tool_16;
  EXPECT_EQ(ToolData::findTool(2), &ToolData::Tool_16[2]);
  EXPECT_TRUE(log.errors().empty());
  EXPECT_EQ(ToolData::findTool(3), nullptr);
  EXPECT_EQ(ToolData::findTool(-1), nullptr);
  ToolData::curToolArr = {};
  EXPECT_EQ(ToolData::findTool(0), nullptr);
  EXPECT_EQ(log.errors(), (std::vector<std::string>{"ToolData: no tool 3 in the running chapter's table (3 tools)",
                                              "ToolData: no tool -1 in the running chapter's table (3 tools)",
                                                   "ToolData: no tool 0 in the running chapter's table (0 tools)"}));
}

TEST(ToolDataTest, PicturePathsHaveNoEmptyPieces) {
  struct Case {
    const char* folder;
    int index;
    const char* path;
  };
  // Empty pieces between slashes are dropped: "/14/" splits into "", "14" and "", leaving
  // "Tool/14/item0".
  const Case cases[] = {{"", 3, "Tool/item3"},          {"14", 3, "Tool/14/item3"}, {"/14/", 0, "Tool/14/item0"},
                        {"a//b", 12, "Tool/a/b/item12"}, {"/", 1, "Tool/item1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    EXPECT_EQ(ToolData::toolImgPath(c.folder, c.index), c.path);
  }
}

// Every tool of every table has its packaged 128 x 128 picture (tools/toolpics draws them).
TEST(ToolDataTest, EveryToolHasItsPackagedPicture) {
  // One slot more than kChapters, for table 90, which the row number test does not cover.
  Table all[std::size(kChapters) + 1];
  std::copy(std::begin(kChapters), std::end(kChapters), all);
  all[std::size(kChapters)] = {90, ToolData::Tool_90, 3};
  const std::string root = std::string(VELLAMAR_SOURCE_DIR) + "/assets";
  for (const Table& t : all)
    for (const ToolItem& row : t.tools) {
      // The chapter number serves as the folder name, so chapter 14's first tool is looked up at
      // assets/Tool/14/item0.png.
      const std::string file = root + "/" + ToolData::toolImgPath(std::to_string(t.chapter), row.imgIndex) + ".png";
      SCOPED_TRACE(file);
      std::string why;
      const auto size = eng::readPngSize(file, &why);
      ASSERT_TRUE(size.has_value()) << why;
      EXPECT_EQ(size->width, 128);
      EXPECT_EQ(size->height, 128);
    }
}

// GetToolImg in a world (no scene loaded) with a RoomImgs of two pictures and a private
// assets folder.
class ToolImgTest : public vtest::WorkshopFixture {
 protected:
  // The assets root is global, so the old one is remembered before setRoot replaces it. The files
  // written here hold plain text, not PNG data; GetToolImg is expected to find them all the same.
  void SetUp() override {
    WorkshopFixture::SetUp();
    ASSERT_TRUE(dir_.ok());
    oldRoot_ = eng::assets::root();
    dir_.write("Tool/77/item2.png", "picture");
    dir_.write("Tool/item4.png", "picture");
    eng::assets::setRoot(dir_.path());
    eng::SceneObject* o = world_->createObject("Chapter");
    imgs_ = o->addComponent<RoomImgs>();
    data_ = KestData::Instance();
  }
  // Puts the shared root back, so later tests do not look in this test's temporary folder.
  void TearDown() override {
    WorkshopFixture::TearDown();
    eng::assets::setRoot(oldRoot_);
  }

  vtest::TempFolder dir_{"vel_toolimg"};
  RoomImgs* imgs_ = nullptr;
  KestData* data_ = nullptr;
  std::string oldRoot_;
};

TEST_F(ToolImgTest, TheScenesListComesFirstThenThePackagedPicture) {
  // Two entries, the second empty: indices 0 and 1 lie within the list, and 2 is the first one
  // past it.
  imgs_->toolImgArr = {"Tool/77/item0.png", ""};
  ASSERT_NE(ToolData::curToolImgArr(), nullptr) << "the component became the chapter's list when created";
  struct Case {
    const char* folder;
    int index;
    std::optional<std::string> sprite;
  };
  const Case cases[] = {
      {"", 0, "Tool/77/item0.png"},   // from the scene's list
      {"", 1, std::nullopt},          // the list has no picture there
      {"77", 2, "Tool/77/item2.png"}, // past the list: the packaged picture
      {"77", 3, std::nullopt},        // neither
      {"", 4, "Tool/item4.png"},      // the empty folder gives no "Tool//item4"
      {"", -1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " " + std::to_string(c.index));
    // The current room name is the folder used for packaged pictures: with "77", index 2 gives
    // Tool/77/item2.png.
    data_->currentRoomName = c.folder;
    EXPECT_EQ(ToolData::GetToolImg(c.index), c.sprite);
  }
  EXPECT_FALSE(log_.warnings().empty()) << "a missing picture is logged";
}

// Destroying the object must withdraw the list at once, with no frame stepped in between, or the
// static would point into a dead component. Index 0 then finds nothing, because its picture was
// only named in the list and never written to the temporary folder.
TEST_F(ToolImgTest, TheListEndsWithItsScene) {
  imgs_->toolImgArr = {"Tool/77/item0.png"};
  world_->destroy(imgs_->object());
  EXPECT_EQ(ToolData::curToolImgArr(), nullptr);
  // The lookup data is a shared instance, so the folder is set explicitly instead of relying on
  // what another test left there.
  data_->currentRoomName = "";
  EXPECT_EQ(ToolData::GetToolImg(0), std::nullopt);
}

}  // namespace
