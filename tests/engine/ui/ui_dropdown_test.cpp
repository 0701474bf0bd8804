// The drop-down list: its options and value, its listeners, and the list of rows it opens
// from a scene template, chosen by clicking a row's button.
#include "engine/ui/ui_dropdown.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/scene_loader.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/ui/ui_test_support.h"

namespace eng {
namespace {
using namespace uitest;

// A dropdown 200 x 40 at the canvas centre; its list hangs below it; rows are 180 x 36.
constexpr const char* kScene = R"({
  "name": "dropdown_scene",
  "templates": {
    "Row": { "name": "Row", "layer": "UI",
      "components": [
        { "type": "UiRect", "fields": { "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                        "anchoredPosition": [10, -5], "sizeDelta": [180, 36] } },
        { "type": "UiImage" }, { "type": "UiButton" } ],
      "children": [
        { "name": "Label", "layer": "UI",
          "components": [ { "type": "UiRect", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } },
                          { "type": "UiText", "fields": { "text": "template" } } ] },
        { "name": "Checkmark", "layer": "UI", "components": [ { "type": "UiRect" }, { "type": "UiImage" } ] } ] } },
  "objects": [
    { "name": "Canvas", "layer": "UI",
      "components": [ { "type": "Canvas" }, { "type": "UiRect" } ],
      "children": [
        { "name": "Resolution", "layer": "UI",
          "components": [
            { "type": "UiRect", "fields": { "sizeDelta": [200, 40] } },
            { "type": "UiImage" },
            { "type": "UiButton", "fields": { "onClick": [ { "target": ".", "method": "show" } ] } },
            { "type": "UiDropdown", "fields": { "caption": "./Caption", "list": "./List",
                                                "itemTemplate": "Row", "itemSpacing": 50 } } ],
          "children": [
            { "name": "Caption", "layer": "UI",
              "components": [ { "type": "UiRect" }, { "type": "UiText", "fields": { "text": "unset" } } ] },
            { "name": "List", "layer": "UI",
              "components": [ { "type": "UiRect", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 1],
                                                              "sizeDelta": [0, 300] } },
                              { "type": "UiImage" } ] } ] } ] } ] })";

// Loads the scene above afresh for each test and keeps a pointer to its drop-down. The tests act
// through the drop-down or its buttons, then compare the caption, the rows under the list object
// and the values collected in changes.
class UiDropdownTest : public UiFixture {
 protected:
  void SetUp() override {
    const std::string path = testing::TempDir() + std::to_string(::getpid()) + "_dropdown_scene.json";
    // The unnamed stream closes at the end of the statement, so the file is complete before it is
    // loaded. The process id in its name keeps parallel runs apart.
    std::ofstream(path) << kScene;
    ASSERT_TRUE(world.loadSceneFile(path));
    // A failed ASSERT in SetUp keeps the test body from running, so the tests can use the
    // drop-down without checking it again.
    ASSERT_TRUE(world.loader().problems().empty());
    dropdown = world.find("Canvas/Resolution")->getComponent<UiDropdown>();
    ASSERT_NE(dropdown, nullptr);
    // Added after loading, so changes holds only what the test itself causes. Tests that replace
    // or clear the listeners lose this recorder as well.
    dropdown->onValueChangedListeners.push_back([this](int v) { changes.push_back(v); });
  }
  std::string caption() const { return dropdown->caption->text; }
  SceneObject* list() const { return dropdown->list.get(); }
  std::string labelOf(SceneObject* row) const { return row->findChild("Label")->getComponent<UiText>()->text; }

  UiDropdown* dropdown = nullptr;
  // The values heard so far, oldest first. It is not emptied between the steps of a test, so
  // expected lists grow from case to case.
  std::vector<int> changes;
};

TEST_F(UiDropdownTest, StartsClosedWithNothingChosen) {
  EXPECT_EQ(dropdown->value(), -1);
  // The scene gives the caption the text "unset", so an empty caption means that the drop-down has
  // already written to it.
  EXPECT_EQ(caption(), "") << "the caption shows no option";
  EXPECT_FALSE(list()->activeSelf()) << "the list is hidden until opened";
  EXPECT_FALSE(dropdown->isOpen());
  EXPECT_FLOAT_EQ(dropdown->itemSpacing, 50.0f);
}

TEST_F(UiDropdownTest, ValuesOutsideTheOptionsChooseNothing) {
  dropdown->addOptions({"1224*684", "1920*1080"});
  dropdown->addOptions({"800*450"});
  ASSERT_EQ(dropdown->options, (std::vector<std::string>{"1224*684", "1920*1080", "800*450"}));
  EXPECT_EQ(dropdown->value(), -1) << "adding options chooses none";

  struct Case {
    int index;
    int value;
    const char* caption;
  };
  // The cases run in order on one drop-down, with valid and invalid indexes taking turns, so each
  // invalid one has a real choice to remove. Index 3 is the first one past the three options.
  for (const Case c : {Case{1, 1, "1920*1080"}, Case{3, -1, ""}, Case{2, 2, "800*450"}, Case{-1, -1, ""},
                       Case{0, 0, "1224*684"}, Case{-7, -1, ""}}) {
    SCOPED_TRACE(c.index);
    LogCapture logs;
    dropdown->setValue(c.index);
    EXPECT_EQ(dropdown->value(), c.value);
    EXPECT_EQ(caption(), c.caption);
    // The two differ for 3 and -7, which both end as -1 and are logged. They are equal for -1
    // itself, the normal way to choose nothing, which stays quiet.
    EXPECT_EQ(!logs.lines.empty(), c.index != c.value) << "only a real index out of range is logged";
  }

  // The quiet setter checks the range too: going from 2 to 5 leaves -1, not 5 and not the earlier
  // 2.
  dropdown->setValueWithoutNotify(2);
  dropdown->setValueWithoutNotify(5);
  EXPECT_EQ(dropdown->value(), -1);
  dropdown->setValue(1);
  dropdown->clearOptions();
  EXPECT_EQ(dropdown->value(), -1);
  EXPECT_TRUE(dropdown->options.empty());
  EXPECT_EQ(caption(), "");
  dropdown->setValue(0);
  EXPECT_EQ(dropdown->value(), -1) << "no option to choose";

  // With a placeholder, nothing chosen still says something.
  dropdown->placeholder = "1224 x 684";
  // Adding options still chooses none, so the placeholder shows. It gives way to "b" once 1 is
  // chosen and returns when 5 is refused.
  dropdown->addOptions({"a", "b"});
  EXPECT_EQ(caption(), "1224 x 684");
  dropdown->setValue(1);
  EXPECT_EQ(caption(), "b");
  dropdown->setValue(5);
  EXPECT_EQ(caption(), "1224 x 684");
}

TEST_F(UiDropdownTest, ListenersHearOnlyChanges) {
  dropdown->addOptions({"a", "b", "c"});
  dropdown->setValue(1);
  dropdown->setValue(1);   // same: quiet
  dropdown->setValue(-1);  // none: a change
  // The index is reduced to -1 before it is compared with the current value, which is already -1,
  // so nothing is told.
  dropdown->setValue(9);   // still none: quiet
  dropdown->setValueWithoutNotify(2);
  dropdown->setValue(2);  // already 2: quiet
  dropdown->setValue(0);
  // The quiet move to 2 is absent from the list, yet it did become the current value, which is why
  // setValue(2) after it was no change.
  EXPECT_EQ(changes, (std::vector<int>{1, -1, 0}));
  dropdown->clearOptions();
  EXPECT_EQ(changes.size(), 3u) << "clearing tells nobody";

  // A listener may drop the listeners while they run; the others of this change still hear it.
  dropdown->addOptions({"a", "b"});
  int second = 0;
  // This listener goes in front of the recorder and the one added next, so the list is emptied
  // before either has run. Both must still hear this change, so setValue cannot depend on the live
  // list while it calls them.
  dropdown->onValueChangedListeners.insert(dropdown->onValueChangedListeners.begin(),
                                           [this](int) { dropdown->onValueChangedListeners.clear(); });
  dropdown->onValueChangedListeners.push_back([&second](int v) { second = v + 10; });
  dropdown->setValue(1);
  EXPECT_EQ(changes.back(), 1);
  EXPECT_EQ(second, 11);
  // Going from 1 to 0 is a real change and would have set second to 10 if its listener were still
  // there.
  dropdown->setValue(0);
  EXPECT_EQ(second, 11) << "the listeners were removed";
}

TEST_F(UiDropdownTest, ShowBuildsOneRowPerOptionDownwardFromTheListTop) {
  dropdown->addOptions({"English", "Deutsch", "中文"});
  dropdown->setValue(1);
  // Opened through its own button, as the scene wires it.
  dropdown->object()->getComponent<UiButton>()->click();
  ASSERT_TRUE(dropdown->isOpen());
  EXPECT_TRUE(list()->activeInHierarchy());
  const std::vector<SceneObject*> rows = dropdown->rows();
  ASSERT_EQ(rows.size(), 3u);
  ASSERT_EQ(list()->children().size(), 3u) << "only the rows are under the list";
  const Rect listRect = list()->getComponent<UiRect>()->canvasRect();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i]->parent(), list());
    EXPECT_EQ(labelOf(rows[i]), dropdown->options[i]);
    EXPECT_EQ(rows[i]->findChild("Checkmark")->activeSelf(), i == 1) << "the chosen row is marked";
    const Rect r = rows[i]->getComponent<UiRect>()->canvasRect();
    // Row tops lie 5, 55 and 105 below the top of the list. The step is itemSpacing, not the row
    // height, so rows of 36 leave gaps of 14.
    EXPECT_NEAR(r.max.y, listRect.max.y - 5 - 50.0f * float(i), 1e-3f) << "the template's offset, then the spacing";
    EXPECT_NEAR(r.min.x, listRect.min.x + 10, 1e-3f);
    EXPECT_NEAR(r.size().y, 36.0f, 1e-3f);
  }
  // Showing an open list again changes nothing.
  dropdown->show();
  // Comparing the pointers shows that the same rows were kept, not replaced by equal ones.
  EXPECT_EQ(dropdown->rows(), rows);

  dropdown->hide();
  EXPECT_FALSE(dropdown->isOpen());
  EXPECT_FALSE(list()->activeSelf());
  EXPECT_TRUE(dropdown->rows().empty());
  // The pointers were copied before hide(). Removed rows can still be asked about here because no
  // frame has ended since.
  for (SceneObject* r : rows) EXPECT_TRUE(r->isDestroyed());

  // New options give new rows on the next opening.
  dropdown->clearOptions();
  dropdown->addOptions({"only"});
  dropdown->toggle();
  ASSERT_EQ(dropdown->rows().size(), 1u);
  EXPECT_EQ(labelOf(dropdown->rows()[0]), "only");
  dropdown->toggle();
  EXPECT_FALSE(dropdown->isOpen());
}

TEST_F(UiDropdownTest, ClickingARowChoosesItAndCloses) {
  dropdown->addOptions({"a", "b", "c"});
  struct Case {
    int row;
    int value;
    std::vector<int> heard;
  };
  // The expected lists add up over the cases: 2 is heard once although its row is clicked twice,
  // and then 0 follows.
  for (const Case& c : {Case{2, 2, {2}}, Case{2, 2, {2}}, Case{0, 0, {2, 0}}}) {
    SCOPED_TRACE(c.row);
    dropdown->show();
    // Taken before the click, because closing empties the drop-down's own list and the old rows
    // are examined afterwards.
    const std::vector<SceneObject*> rows = dropdown->rows();
    ASSERT_EQ(rows.size(), 3u);
    rows[std::size_t(c.row)]->getComponent<UiButton>()->click();
    EXPECT_EQ(dropdown->value(), c.value);
    EXPECT_EQ(caption(), dropdown->options[std::size_t(c.value)]);
    EXPECT_EQ(changes, c.heard) << "choosing the chosen row again tells nobody";
    EXPECT_FALSE(dropdown->isOpen());
    EXPECT_FALSE(list()->activeSelf());
    for (SceneObject* r : rows) EXPECT_TRUE(r->isDestroyed());
  }
  world.step(1.0f / 60.0f);  // the removed rows are released at the end of a frame
  EXPECT_TRUE(list()->children().empty());
}

TEST_F(UiDropdownTest, ClickingARowThroughTheScreen) {
  // What the game's touch dispatch does on a finger-down: the front-most hit's button.
  dropdown->addOptions({"a", "b", "c"});
  dropdown->show();
  const Vec2 px = dropdown->rows()[1]->getComponent<UiRect>()->screenRect().center();
  const std::vector<UiHit> hits = raycast(world, px, 1u << kUILayer);
  ASSERT_FALSE(hits.empty());
  // The front-most hit can be a child of the row, such as its label, which has no button. The
  // search therefore goes up through the parents to the row.
  UiButton* button = findInParents<UiButton>(hits.front().object);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->object(), dropdown->rows()[1]);
  button->click();
  EXPECT_EQ(dropdown->value(), 1);
  EXPECT_FALSE(dropdown->isOpen());
}

TEST_F(UiDropdownTest, MissingPartsAreLoggedAndNothingOpens) {
  dropdown->addOptions({"a"});
  struct Case {
    const char* what;
    bool dropList;
    const char* templateName;
    const char* logged;
    bool opens;
  };
  // The first two cases stop before opening. With an unknown template the list does open, but it
  // stays without rows, as the template fails only when a row is made.
  for (const Case c : {Case{"no list", true, "Row", "no list object", false},
                       Case{"no template", false, "", "no itemTemplate", false},
                       Case{"unknown template", false, "NoSuchRow", "cannot make a row", true}}) {
    SCOPED_TRACE(c.what);
    // Holds the list object so that it can be put back for the next case after this one drops it.
    Ref<SceneObject> keep = dropdown->list;
    if (c.dropList) dropdown->list = nullptr;
    dropdown->itemTemplate = c.templateName;
    LogCapture logs;
    dropdown->show();
    EXPECT_TRUE(logs.has(c.logged));
    EXPECT_EQ(dropdown->isOpen(), c.opens);
    EXPECT_TRUE(dropdown->rows().empty());
    // Closes what the last case opened, and is also called when nothing opened or there is no
    // list.
    dropdown->hide();
    dropdown->list = keep;
  }
}

}  // namespace
}  // namespace eng
