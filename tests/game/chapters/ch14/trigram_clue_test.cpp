// The trigram dials can be worked out from the room: every dial carries the eight trigrams as
// bar signs, its pointer marks the one it is set to, and the key tablet between the dials
// shows, in each dial's colour, the sign to set. Played on the real chapter 14 scene: each
// dial turned onto the segment the puzzle wants shows at its pointer the sign its quarter of
// the tablet shows, and no dial starts there.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <map>
#include <string>

#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/world.h"
#include "engine/store/memory_store.h"
#include "engine/util/log.h"
#include "game/chapters/ch14/ba_gua_game.h"
#include "game/core/game_hooks.h"
#include "game/core/save_local_data.h"
#include "game/register_game.h"

namespace {

const std::string kChapter14 = std::string(VELLAMAR_SOURCE_DIR) + "/assets/scenes/chapter14.json";
const std::string kStand = "Courtyard/ZhongPanAll/DialStand";

// The lines of each trigram from the bottom up (1 whole, 0 broken).
const std::map<std::string, std::string> kLines = {{"Qian", "111"}, {"Dui", "110"}, {"Li", "101"}, {"Zhen", "100"},
                                                   {"Xun", "011"},  {"Kan", "010"}, {"Gen", "001"}, {"Kun", "000"}};

class TrigramClues : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kChapter14)) GTEST_SKIP() << kChapter14 << " is not there yet";
    eng::log::setMinLevel(eng::log::Level::Warning);
    SaveLocalData::setStore(&store_);
    world_ = std::make_unique<eng::World>(platform_, &store_);
    registerGameTypes();
    ASSERT_TRUE(world_->loadSceneFile(kChapter14));
    stepSeconds(1);
    game_ = world_->find(kStand + "/Trigrams")->getComponent<BaGuaGame>();
    ASSERT_NE(game_, nullptr);
  }
  void TearDown() override {
    world_.reset();
    SaveLocalData::setStore(nullptr);
    GameHooks::reset();
    eng::log::setMinLevel(eng::log::Level::Info);
  }
  void stepSeconds(float s) {
    for (int i = 0; i < int(s * 60); ++i) world_->step(1.0f / 60);
  }
  // The sign of dial `i` nearest its pointer's tip.
  std::string signAtPointer(int i) const {
    const eng::SceneObject* tip = world_->find(kStand + "/Pointer" + std::to_string(i) + "/Tip");
    const eng::SceneObject* signs = game_->items()[std::size_t(i)]->object()->findChild("Signs");
    if (!tip || !signs) return "(no pointer or signs)";
    std::string best;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& s : signs->children())
      if (const float d = glm::length(s->position() - tip->position()); d < bestDistance) {
        bestDistance = d;
        best = s->name();
      }
    return best;
  }
  // The sign on the tablet's quarter of dial `i`.
  std::string tabletSign(int i) const {
    const eng::SceneObject* q = world_->find(kStand + "/KeyTablet/Quarter" + std::to_string(i));
    return q && q->childCount() == 1 ? q->child(0)->name() : std::string("(no quarter)");
  }
  // A sign's lines from the bottom up, read from its bars ("Line0" whole, "Line0a" and "Line0b" broken).
  static std::string linesOf(const eng::SceneObject& sign) {
    std::string out;
    for (int n = 0; n < 3; ++n) {
      const std::string line = "Line" + std::to_string(n);
      if (sign.findChild(line)) out += "1";
      else if (sign.findChild(line + "a") && sign.findChild(line + "b")) out += "0";
      else out += "?";
    }
    return out;
  }

  eng::MemoryStore store_;
  eng::HeadlessPlatform platform_;
  std::unique_ptr<eng::World> world_;
  BaGuaGame* game_ = nullptr;
};

TEST_F(TrigramClues, EveryDialCarriesTheEightTrigramsDrawnAsTheirBars) {
  for (BaGuaItem* dial : game_->items()) {
    ASSERT_NE(dial, nullptr);
    SCOPED_TRACE(dial->object()->path());
    const eng::SceneObject* signs = dial->object()->findChild("Signs");
    ASSERT_NE(signs, nullptr);
    std::map<std::string, int> seen;
    for (const auto& s : signs->children()) {
      ++seen[s->name()];
      ASSERT_TRUE(kLines.count(s->name())) << s->name() << " is no trigram";
      EXPECT_EQ(linesOf(*s), kLines.at(s->name())) << s->name();
    }
    EXPECT_EQ(seen.size(), 8u);
    for (const auto& [name, count] : seen) EXPECT_EQ(count, 1) << name;
  }
  for (int i = 0; i < 4; ++i) {
    const eng::SceneObject* q = world_->find(kStand + "/KeyTablet/Quarter" + std::to_string(i));
    ASSERT_TRUE(q && q->childCount() == 1) << "quarter " << i;
    EXPECT_EQ(linesOf(*q->child(0)), kLines.at(q->child(0)->name()));
  }
}

TEST_F(TrigramClues, EachDialOnItsTargetShowsTheTabletsSignAtItsPointerAndStartsElsewhere) {
  for (int i = 0; i < 4; ++i)
    EXPECT_NE(signAtPointer(i), tabletSign(i)) << "dial " << i << " starts on its answer";
  for (int i = 0; i < 4; ++i) game_->items()[std::size_t(i)]->pass(BaGuaGame::kTargetSegment[std::size_t(i)]);
  stepSeconds(3);
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(game_->items()[std::size_t(i)]->restsOn(BaGuaGame::kTargetSegment[std::size_t(i)])) << "dial " << i;
    EXPECT_EQ(signAtPointer(i), tabletSign(i)) << "dial " << i;
  }
}

// A dial turns the way the finger circles only when its axis points away from the camera
// that looks at it (the stand's view, from above).
TEST_F(TrigramClues, TheDialsAxesPointAwayFromTheStandsView) {
  const eng::SceneObject* view = world_->find(kStand + "/View");
  ASSERT_NE(view, nullptr);
  for (BaGuaItem* dial : game_->items())
    EXPECT_GT(glm::dot(dial->object()->rotation() * dial->Axis, view->forward()), 0.5f) << dial->object()->path();
}

}  // namespace
