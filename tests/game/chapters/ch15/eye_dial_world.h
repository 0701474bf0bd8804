#pragma once
// The eye dial and its flip tiles in the chapter room, in the place of its puzzle (step 0),
// driven through the real finger path. Under the puzzle's object (no collider), 3 units in
// front of the camera: the Eye (a sphere, the renderer the puzzle writes), the Dial above the
// tiles (a drum turned about its own y by horizontal drags, a quarter turn a position, one
// degree a pixel) and four tiles in a row, Tile i unlocked at dial position i. Every tile
// starts in state 1; the target pattern is passData 0, 1, 1, 0 unless a test gives another.
// The eye has a picture and a colour for each of the four positions.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/mesh_renderer.h"
#include "game/chapters/ch15/lei_zhen_zi_game.h"
#include "tests/game/chapters/ch15/ch15_puzzle_world.h"

namespace eye_test {

using ch15_test::kPuzzle;
inline constexpr const char* kLoop = "varn_rotate_loop";
inline constexpr const char* kFlip = "varn_seg4";
inline constexpr const char* kLight = "varn_light_on_00";
inline const std::vector<int> kPass = {0, 1, 1, 0};

inline std::string picture(int i) { return "eye/position" + std::to_string(i) + ".png"; }
inline eng::Vec4 colour(int i) { return eng::Vec4(0.2f * float(i + 1), 0.5f, 1.0f - 0.2f * float(i), 1.0f); }
inline std::string tilePath(int i) { return std::string(kPuzzle) + "/Tile" + std::to_string(i); }
inline std::string dialPath() { return std::string(kPuzzle) + "/Dial"; }
inline std::string eyePath() { return std::string(kPuzzle) + "/Eye"; }

class EyeDialWorld : public ch15_test::Ch15PuzzleWorld {
 protected:
  // The puzzle with `fields` over the defaults; `edit` may change the document further.
  void loadEye(const nlohmann::json& fields = nlohmann::json::object(), const std::function<void(nlohmann::json&)>& edit = {}) {
    nlohmann::json kids = {
        {{"name", "Eye"}, {"transform", {{"position", {0, 0.5, 0}}, {"scale", 0.2}}}, {"shape", "sphere"}},
        {{"name", "Dial"},
         {"transform", {{"position", {0, 0.15, 0}}, {"scale", {0.5, 0.15, 0.5}}}},
         {"shape", "cylinder"},
         {"collider", {{"type", "box"}}},
         {"components", {{{"type", "LeiSliderItem"}}}}}};
    nlohmann::json tiles = nlohmann::json::array();
    for (int i = 0; i < 4; ++i) {
      kids.push_back({{"name", "Tile" + std::to_string(i)},
                      {"transform", {{"position", {-0.45 + 0.3 * i, -0.25, 0}}, {"scale", 0.2}}},
                      {"shape", "box"},
                      {"collider", {{"type", "box"}}},
                      {"components", {{{"type", "LeiDownItem"}, {"fields", {{"index", i}}}}}}});
      tiles.push_back("./Tile" + std::to_string(i));
    }
    nlohmann::json txt = nlohmann::json::array(), col = nlohmann::json::array();
    for (int i = 0; i < 4; ++i) {
      txt.push_back(picture(i));
      const eng::Vec4 c = colour(i);
      col.push_back({{"color", {c.r, c.g, c.b, c.a}}});
    }
    nlohmann::json all = {{"sliderItem", "./Dial"}, {"allItem", tiles}, {"passData", kPass},
                          {"meshRenderer0", "./Eye"}, {"allTxt", txt}, {"allCol", col}};
    for (auto& [k, v] : fields.items()) all[k] = v;
    loadCounted("LeiZhenZiGame", all, kids, {{"position", {0, -0.2, 3}}}, edit);
    ASSERT_NE(eye(), nullptr) << log_.joined();
  }

  // ---- parts ----
  LeiZhenZiGame* eye() const { return comp<LeiZhenZiGame>(kPuzzle); }
  LeiSliderItem* dial() const { return comp<LeiSliderItem>(dialPath()); }
  LeiDownItem* tile(int i) const { return comp<LeiDownItem>(tilePath(i)); }
  eng::MeshRenderer* eyeRenderer() const { return comp<eng::MeshRenderer>(eyePath()); }
  float glow() const { return eyeRenderer()->getFloat(LeiZhenZiGame::kGlow, -99); }
  std::string eyePicture() const { return eyeRenderer()->getTexture(LeiZhenZiGame::kEyeImage); }
  eng::Vec4 eyeColour() const { return eyeRenderer()->getColor(LeiZhenZiGame::kEyeColour, eng::Vec4(-1)); }
  std::vector<int> types() const {
    std::vector<int> t;
    for (int i = 0; i < 4; ++i) t.push_back(tile(i)->type);
    return t;
  }

  // ---- the dial ----
  // Presses the dial, drags it `dx` pixels to the right in `frames` frames and lets go.
  void dragDial(float dx, int frames = 8) {
    ASSERT_NO_FATAL_FAILURE(pressAt(dialPath()));
    if (dx != 0) moveBy(eng::Vec2(dx, 0), frames);
    release();
  }
  // Frames until the dial has settled (and the puzzle was checked).
  int settle() { return framesUntil([this] { return !dial()->isBack; }, 600); }
  void turnDial(float dx) {
    ASSERT_NO_FATAL_FAILURE(dragDial(dx));
    ASSERT_GT(settle(), 0) << "the dial never settled";
  }
  // Frames until no tile flips.
  int waitFlips() {
    return framesUntil(
        [this] {
          for (int i = 0; i < 4; ++i)
            if (tile(i)->flipping()) return false;
          return true;
        },
        600);
  }
  // The dial's turn from its scene pose (the identity) about its axis, and tile i's about its
  // own z.
  ::testing::AssertionResult dialAt(float deg) const { return turnedBy(dial()->object(), dial()->Axis, deg, kRest); }
  ::testing::AssertionResult tileAt(int i, float deg) const {
    return turnedBy(find(tilePath(i)), eng::Vec3(0, 0, 1), deg, kRest);
  }

  static constexpr eng::Quat kRest{1, 0, 0, 0};
};

}  // namespace eye_test
