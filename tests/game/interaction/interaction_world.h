#pragma once
// The workshop with its item bar, for the action-item, item-bar and play-through tests:
// finger helpers for the bar's slots and the room's items, a restart on the same settings
// store, frames until flying tools have landed, and the hall's socket (the wrench's target).
// The tool table is put back to the workshop's after each test.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/core/kest_data.h"
#include "game/core/tool_data.h"
#include "game/interaction/inventory.h"
#include "game/interaction/item.h"
#include "game/interaction/use_item.h"
#include "tests/game/room/workshop_world.h"

namespace interaction {

class InteractionTest : public workshop::WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    startChapter();
  }
  void TearDown() override {
    ToolData::curToolArr = ToolData::Tool_90;
    WorkshopTest::TearDown();
  }

  // Ends the running world and starts the workshop again on the same store (a restart).
  void restart() {
    world_.reset();
    world_ = std::make_unique<eng::World>(platform_, &store_);
    load();
    startChapter();
  }

  Inventory* bar() const { return Inventory::instance(); }
  Item* slot(std::size_t i) const {
    return i < bar()->allItem.size() ? bar()->allItem[i].get() : nullptr;
  }
  std::vector<int> slotIds() const {
    std::vector<int> out;
    for (auto& s : bar()->allItem) out.push_back(s ? s->id : -99);
    return out;
  }
  eng::UiRect* rectOf(const eng::Component* s) const { return s->object()->getComponent<eng::UiRect>(); }
  eng::Vec2 slotPoint(std::size_t i) const { return rectOf(slot(i))->screenRect().center(); }
  float slotY(std::size_t i) const { return rectOf(slot(i))->localPosition().y; }
  // The held-tool list as stored ("" when the key is gone).
  std::string heldKey() const { return store_.getString("getToolArr90").value_or(""); }
  std::string stepKey() const { return store_.getString("finishStepArr90").value_or(""); }

  // Taps a room item through the fingers; the ray must reach it.
  void tapItem(const std::string& path) {
    const eng::Vec2 px = screenPointOf(path);
    ASSERT_EQ(sceneHitAt(px), find(path)) << path << " is not the first thing under its screen point";
    tap(px);
  }
  // Frames until no tool image is flying into any slot (at most `maxFrames`).
  int waitLanded(int maxFrames = 240) {
    int n = 0;
    auto flying = [this] {
      for (auto& s : bar()->allItem)
        if (s && !s->allShowImg.empty()) return true;
      return false;
    };
    while (flying() && n < maxFrames) {
      steps(1);
      ++n;
    }
    return n;
  }
  // Takes a tool by tapping its item in the hall and waits for it to land.
  void take(const std::string& path) {
    tapItem(path);
    waitLanded();
  }
  // Drags slot `i` to a screen point in `frames` frames after the press, then releases:
  // the release comes frames / 60 s after the press.
  void dragSlotTo(std::size_t i, const eng::Vec2& to, int frames) {
    const eng::Vec2 from = slotPoint(i);
    press(from);
    for (int k = 1; k < frames; ++k) moveTo(from + (to - from) * (float(k) / float(frames - 1)));
    release();
  }
  // The ghost of a slot (null before its first touch).
  eng::UiRect* ghostOf(const Item* s) const { return s->dragCont.get(); }

  // The hall's socket, where the wrench is used.
  UseItem* socket() const { return find("Hall/Socket")->getComponent<UseItem>(); }
  bool socketShown() const { return find("Hall/Socket")->getComponent<eng::MeshRenderer>()->visible; }
};

}  // namespace interaction
