/*
 * Loads a scene written as JSON and checks that the interface components come out of it with their
 * fields set and working together: layout, fading, hit tests and button calls. SetUp registers a
 * probe component, writes the scene to a temporary file and loads it into the fixture's world.
 * checkSlot() then examines a slot, both the one placed by the scene and copies made at run time
 * from the same template.
 */
#include <unistd.h>

#include "engine/ui/register_ui.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/physics/layers.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas_group.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/ui/ui_test_support.h"

namespace eng {
namespace {
using namespace uitest;

// Picks over all probes together; SetUp sets it back to 0, as it would otherwise carry over
// between tests.
int gSlotPicks = 0;

// What a slot's button calls by name.
class UiSlotProbe : public Component {
  VEL_TYPE(UiSlotProbe)
  VEL_INVOKABLE(UiSlotProbe)
 public:
  // Picks of this one probe, which tell the icon's probe from the slot's.
  int picks = 0;
  void pick() {
    ++picks;
    ++gSlotPicks;
  }
};
// Makes pick callable by its name, which is how the scene's onClick entry refers to it.
VEL_INVOKES(UiSlotProbe, ::eng::Component, VEL_CALL(pick))

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (auto& l : lines) s += l + "\n";
  return s;
}

// The button's target "./Icon" is relative to its own slot, so each copy of the template must find
// its own icon. Both the slot and its icon carry a probe, so a call sent to the wrong one shows.
// Enum fields are given as numbers, such as imageType 1 for Filled and alignment 8 for LowerRight.
constexpr const char* kScene = R"({
  "name": "ui_scene",
  "templates": {
    "Slot": { "name": "Slot", "layer": "UI",
      "components": [
        { "type": "UiRect", "fields": { "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                        "anchoredPosition": [10, -10], "sizeDelta": [80, 80] } },
        { "type": "UiImage", "fields": { "sprite": "Tool/14/item3.png", "color": "#ff8000",
                                         "imageType": 1, "fillMethod": 4, "fillOrigin": 2, "fillAmount": 0.75,
                                         "fillClockwise": false, "preserveAspect": true } },
        { "type": "UiButton", "fields": { "onClick": [ { "target": "./Icon", "method": "pick" } ] } },
        { "type": "UiSlotProbe" } ],
      "children": [
        { "name": "Icon", "layer": "UI",
          "components": [ { "type": "UiRect", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-8, -8] } },
                          { "type": "UiImage", "fields": { "raycastTarget": false } },
                          { "type": "UiSlotProbe" } ] },
        { "name": "Count", "layer": "UI",
          "components": [ { "type": "UiRect" },
                          { "type": "UiText", "fields": { "text": "x3", "fontSize": 18, "alignment": 8,
                                                          "lineSpacing": 1.2, "wrap": false } } ] } ] } },
  "objects": [
    { "name": "Hud", "layer": "UI",
      "components": [ { "type": "Canvas", "fields": { "referenceResolution": [1224, 684], "sortingOrder": 4 } },
                      { "type": "UiRect" }, { "type": "UiEvents" } ],
      "children": [
        { "name": "Bar", "layer": "UI",
          "components": [ { "type": "UiRect", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } },
                          { "type": "UiCanvasGroup", "fields": { "alpha": 0.5, "interactable": true, "blocksRaycasts": true } } ],
          "children": [ { "template": "Slot", "name": "Slot1" } ] } ] } ] })";

class UiSceneTest : public UiFixture {
 protected:
  void SetUp() override {
    gSlotPicks = 0;
    // Must come before the load, because the loader creates components by their registered type
    // name.
    ComponentRegistry::add(UiSlotProbe::kTypeName, [] { return std::make_shared<UiSlotProbe>(); });
    const std::string path = testing::TempDir() + std::to_string(::getpid()) + "_ui_scene.json";
    std::ofstream(path) << kScene;
    ASSERT_TRUE(world.loadSceneFile(path));
    // A load can succeed and still report problems, so both are checked.
    ASSERT_TRUE(world.loader().problems().empty()) << joined(world.loader().problems());
  }
  // Checks a slot built from the template, at its place in the bar.
  void checkSlot(SceneObject* slot, Rect expected) {
    // A fatal failure in this helper ends only the helper; the calling test goes on.
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->layer(), kUILayer);
    auto* r = slot->getComponent<UiRect>();
    auto* img = slot->getComponent<UiImage>();
    auto* button = slot->getComponent<UiButton>();
    ASSERT_TRUE(r && img && button);
    expectRect(r->canvasRect(), expected);
    EXPECT_EQ(img->sprite, "Tool/14/item3.png");
    // The hex colour ff8000 has 0x80 = 128 for green and no alpha digits, so alpha is 1.
    EXPECT_EQ(img->color, Vec4(1, 128 / 255.0f, 0, 1));
    EXPECT_EQ(img->imageType, UiImage::Type::Filled);
    EXPECT_EQ(img->fillMethod, UiImage::FillMethod::Radial360);
    EXPECT_EQ(img->fillOrigin, 2);
    EXPECT_FLOAT_EQ(img->fillAmount, 0.75f);
    EXPECT_FALSE(img->fillClockwise);
    EXPECT_TRUE(img->preserveAspect);
    // The image's own alpha of 1 times the 0.5 of the canvas group on Bar, its parent.
    EXPECT_NEAR(img->effectiveAlpha(), 0.5f, 1e-6f);
    SceneObject* icon = slot->findChild("Icon");
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(button->onClick.size(), 1u);
    EXPECT_EQ(button->onClick[0].target.get(), icon);
    EXPECT_EQ(button->onClick[0].method, "pick");
    // The icon stretches over the slot with a sizeDelta of -8, which leaves 4 on each side: a slot
    // from 10 to 90 has an icon from 14 to 86.
    expectRect(icon->getComponent<UiRect>()->canvasRect(), {expected.min + Vec2(4), expected.max - Vec2(4)});
    EXPECT_FALSE(icon->getComponent<UiImage>()->raycastTarget);
    auto* text = slot->findChild("Count")->getComponent<UiText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "x3");
    EXPECT_EQ(text->fontSize, 18);
    EXPECT_EQ(text->alignment, UiText::Alignment::LowerRight);
    EXPECT_EQ(text->alignmentPoint(), Vec2(1, 0));
    EXPECT_FLOAT_EQ(text->lineSpacing, 1.2f);
    EXPECT_FALSE(text->wrap);
    // The button calls the icon's probe, not its own object's.
    const int before = icon->getComponent<UiSlotProbe>()->picks;
    button->click();
    EXPECT_EQ(icon->getComponent<UiSlotProbe>()->picks, before + 1);
    EXPECT_EQ(slot->getComponent<UiSlotProbe>()->picks, 0);
  }
};

TEST_F(UiSceneTest, EveryInterfaceTypeIsRegistered) {
  for (const char* type : {"Canvas", "UiRect", "UiImage", "UiText", "UiButton", "UiCanvasGroup", "UiEvents"}) {
    SCOPED_TRACE(type);
    EXPECT_TRUE(ComponentRegistry::has(type));
  }
  // SetUp's world already has these types, and a second registration must keep them.
  registerUiTypes();  // again: harmless
  EXPECT_TRUE(ComponentRegistry::has("UiRect"));
}

TEST_F(UiSceneTest, ASceneAuthoredTreeComesOutWorking) {
  SceneObject* hud = world.find("Hud");
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->layer(), kUILayer);
  auto* canvas = hud->getComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingOrder, 4);
  EXPECT_NE(hud->getComponent<UiEvents>(), nullptr);
  EXPECT_FLOAT_EQ(world.find("Hud/Bar")->getComponent<UiCanvasGroup>()->alpha, 0.5f);
  // Top-left of the canvas, 10 in and 10 down.
  checkSlot(world.find("Hud/Bar/Slot1"), {{10, 594}, {90, 674}});
  // The slot's image is hit; its icon (raycastTarget off) and text are not.
  EXPECT_EQ(raycastFirst(world, Vec2(50, 634)).object, world.find("Hud/Bar/Slot1"));
  // A single hit also shows that Bar, which covers the canvas but has no image, adds none.
  EXPECT_EQ(raycast(world, Vec2(50, 634)).size(), 1u);
}

TEST_F(UiSceneTest, InstantiatedTemplatesHaveTheirOwnWorkingCopies) {
  SceneObject* bar = world.find("Hud/Bar");
  std::vector<SceneObject*> slots;
  for (int i = 0; i < 3; ++i) {
    // Copies go under the same Bar as Slot1, so they get the same group alpha and anchors.
    SceneObject* s = world.instantiate("Slot", bar);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(world.loader().problems().empty()) << joined(world.loader().problems());
    s->setName("Extra" + std::to_string(i));
    // Laid out one below the other, as the item bar does with localPosition.
    UiRect* r = s->getComponent<UiRect>();
    // Slots are 80 high and step by 90, which leaves a gap of 10. The first copy drops from 594 to
    // 504, and the scene's own Slot1 stays above it.
    r->setLocalPosition(r->localPosition() - Vec2(0, 90.0f * float(i + 1)));
    slots.push_back(s);
  }
  // Checked only once all three exist, so a later copy that took over an earlier one's target or
  // fields would be noticed.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const float y = 594 - 90.0f * float(i + 1);
    checkSlot(slots[std::size_t(i)], {{10, y}, {90, y + 80}});
    EXPECT_EQ(raycastFirst(world, Vec2(50, y + 40)).object, slots[std::size_t(i)]);
  }
  // One click for each checked copy. As each icon's probe rose by one, a total of 3 means no other
  // probe was called, Slot1's included.
  EXPECT_EQ(gSlotPicks, 3);
  // Destroying one copy leaves the others whole.
  world.destroy(slots[0]);
  // The target still resolves, so the copies do not share the icon that went with the first one.
  EXPECT_TRUE(slots[1]->getComponent<UiButton>()->onClick[0].target);
}

}  // namespace
}  // namespace eng
