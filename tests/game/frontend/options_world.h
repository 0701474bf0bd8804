/*
 * Builds a scene as JSON and a test fixture that loads it into a headless world and drives it by
 * touch. The small helpers return single components or objects, and optionsScene nests them into
 * window templates and scene objects. A test calls start first, which writes the JSON to a
 * temporary folder, loads it and steps frames until the controller is up. It then opens windows
 * with openWin or openPanel and taps paths under kWin or kPanel. The fixture shares process-wide
 * state with the game (the save store, the hooks, the manager singletons), so TearDown has to undo
 * what it set.
 */
#pragma once
// A small headless scene with the options windows as the chapters and the menu room author
// them, with every field the windows use: the chapter controller (a chapter or the menu
// room), the touch dispatch, the interface canvas with the options button and the pop-up
// container, a fade, and the templates of the in-chapter options window, the options panel
// (switches with check marks, resolution and language lists), the reset and pass windows;
// the end panel sits in the scene. Buttons are pressed with a finger (touch id 1), as a
// player presses them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/headless/headless_platform.h"
#include "engine/scene/world.h"
#include "engine/store/memory_store.h"
#include "engine/ui/ui_canvas_group.h"
#include "engine/ui/ui_dropdown.h"
#include "engine/ui/ui_rect.h"
#include "engine/util/log.h"
#include "game/core/game_hooks.h"
#include "game/core/game_manager.h"
#include "game/core/kest_data.h"
#include "game/core/save_local_data.h"
#include "game/frontend/audio_manager.h"
#include "game/frontend/options_cont.h"
#include "game/frontend/options_win.h"
#include "game/register_game.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace options_test {

using nlohmann::json;
// One frame at 60 a second: steps(30) is half a second of game time, steps(20) a third.
inline constexpr float kDt = 1.0f / 60;

// An interface element: a rect at `pos` (canvas units from the parent's centre) of `size`.
inline json rect(float x, float y, float w, float h) {
  return {{"type", "UiRect"}, {"fields", {{"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}}}};
}
inline json image(bool hit = true) { return {{"type", "UiImage"}, {"fields", {{"raycastTarget", hit}}}}; }
// The target is a scene path: "." is the button's own object, ".." its parent, "../.." two levels
// up, and a plain name such as "Chapter" an object of the scene.
inline json button(const std::string& target, const std::string& method) {
  return {{"type", "UiButton"}, {"fields", {{"onClick", json::array({{{"target", target}, {"method", method}}})}}}};
}
// The size is fixed at 90 by 40. The windows place neighbours in a row at least 100 apart, so
// there is a gap of 10 or more and a tap on a centre meets one button.
inline json buttonObject(const std::string& name, float x, float y, const std::string& target, const std::string& method,
                         json children = json::array()) {
  return {{"name", name},
          {"layer", "UI"},
          {"components", json::array({rect(x, y, 90, 40), image(), button(target, method)})},
          {"children", std::move(children)}};
}
// The mark lies on its button: centred at x 30 and 16 wide, it spans 22 to 38, inside the button's
// half width of 45. It is no raycast target, so the button under it keeps the touch.
inline json checkMark() {
  return {{"name", "Check"}, {"layer", "UI"}, {"components", json::array({rect(30, 0, 16, 16), image(false)})}};
}
// A drop-down list at (x, y): its caption, and its list opening downward under it.
inline json dropdown(const std::string& name, float x, float y) {
  // The button calls show on its own object, which also holds the UiDropdown. The list starts
  // inactive and has its pivot on its top edge: at y -20 that edge is 2 units below the caption,
  // whose lower edge is at -18.
  return {{"name", name},
          {"layer", "UI"},
          {"components",
           json::array({rect(x, y, 200, 36), image(), button(".", "show"),
                        {{"type", "UiDropdown"},
                         {"fields", {{"caption", "./Caption"}, {"list", "./List"}, {"itemTemplate", "DropRow"},
                                     {"itemSpacing", 38}}}}})},
          {"children",
           json::array({{{"name", "Caption"},
                         {"layer", "UI"},
                         {"components", json::array({rect(0, 0, 200, 36), {{"type", "UiText"}}})}},
                        {{"name", "List"},
                         {"layer", "UI"},
                         {"active", false},
                         {"components",
                          json::array({{{"type", "UiRect"},
                                        {"fields", {{"anchoredPosition", {0, -20}}, {"pivot", {0.5, 1}},
                                                    {"sizeDelta", {200, 360}}}}}})}}})}};
}

// The flag decides three things: isGame on the controller, which of its methods the options button
// calls, and the scene's name. The windows are templates rather than objects, so none of them is
// in the scene until it is created from its template; the paths in kWin and kPanel expect them
// under UI/PopUICont.
inline json optionsScene(bool chapter) {
  // Handler paths depend on nesting. Buttons of OptionWin sit inside Cont, so they reach the
  // window with "../..", while those of the other windows are direct children and use "..". The
  // OptionsBtn inside OptionWin calls the controller on "Chapter" instead of its window. SndOnBtn
  // and SndOffBtn share one position, so a test of one depends on the other being hidden.
  json templates = {
      {"DropRow",
       {{"name", "Row"},
        {"layer", "UI"},
        {"components", json::array({rect(0, 0, 200, 34), image(), {{"type", "UiButton"}}})},
        {"children", json::array({{{"name", "Label"},
                                   {"layer", "UI"},
                                   {"components", json::array({rect(0, 0, 200, 34), {{"type", "UiText"}}})}}})}}},
      {"MoreGamesPanel", {{"name", "MoreGamesPanel"}, {"layer", "UI"}, {"components", json::array({rect(0, 0, 10, 10)})}}},
      {"OptionWin",
       {{"name", "OptionWin"},
        {"layer", "UI"},
        {"components",
         json::array({rect(0, 0, 600, 420), image(),
                      {{"type", "OptionsWin"},
                       {"fields", {{"sndOnBtn", "./Cont/SndOnBtn"}, {"sndOffBtn", "./Cont/SndOffBtn"}, {"cont", "./Cont"}}}}})},
        {"children",
         json::array({{{"name", "Cont"},
                       {"layer", "UI"},
                       {"components", json::array({rect(0, 0, 600, 420), {{"type", "UiCanvasGroup"}}})},
                       {"children", json::array({buttonObject("SndOnBtn", -200, 120, "../..", "onSndOnBtnDown"),
                                                 buttonObject("SndOffBtn", -200, 120, "../..", "onSndOffBtnDown"),
                                                 buttonObject("ExitBtn", -100, 120, "../..", "onExitBtnDown"),
                                                 buttonObject("ResetBtn", 0, 120, "../..", "onResetBtnDown"),
                                                 buttonObject("RateBtn", 100, 120, "../..", "onRateBtnDown"),
                                                 buttonObject("LangBtn", 200, 120, "../..", "onLangDown"),
                                                 buttonObject("OptionsBtn", 0, 0, "Chapter", "showOptionsWin"),
                                                 buttonObject("Close", 250, 180, "../..", "onClose")})}}})}}},
      {"OptionsPanel",
       {{"name", "OptionsPanel"},
        {"layer", "UI"},
        {"components",
         json::array({rect(0, 0, 700, 500), image(),
                      {{"type", "OptionsCont"},
                       {"fields", {{"isSndOn", "./SndBtn/Check"}, {"isMusicOn", "./MusicBtn/Check"},
                                   {"isFullScreen", "./FullBtn/Check"}, {"resolutionDropdown", "./ResDropdown"},
                                   {"lanDropdown", "./LanDropdown"}}}}})},
        {"children", json::array({buttonObject("SndBtn", -200, 220, "..", "onSndBtn", json::array({checkMark()})),
                                  buttonObject("MusicBtn", 0, 220, "..", "onMusicBtn", json::array({checkMark()})),
                                  buttonObject("FullBtn", 200, 220, "..", "onFullScreenBtn", json::array({checkMark()})),
                                  buttonObject("Close", 320, 220, "..", "onClose"), dropdown("ResDropdown", -200, 160),
                                  dropdown("LanDropdown", 200, 160)})}}},
      {"ResetWin",
       {{"name", "ResetWin"},
        {"layer", "UI"},
        {"components", json::array({rect(0, 0, 500, 300), image(), {{"type", "ResetGameWin"}}})},
        {"children", json::array({buttonObject("OkBtn", -100, -60, "..", "onOkBtnDown"),
                                  buttonObject("NoBtn", 100, -60, "..", "onNoBtnDown")})}}},
      {"PassGameWin",
       {{"name", "PassGameWin"},
        {"layer", "UI"},
        {"components", json::array({rect(0, 0, 500, 300), image(), {{"type", "PassGameWin"}}})},
        {"children", json::array({buttonObject("OkBtn", -100, -60, "..", "onOkBtnDown"),
                                  buttonObject("NoBtn", 100, -60, "..", "onNoBtnDown")})}}}};
  // The controller's fields name UI/PopUICont and UI/HideImg, so renaming either object means
  // changing those paths and the constants in the fixture. PopUICont stretches from corner to
  // corner with no extra size, which makes a window's offset count from the centre of the canvas.
  json objects = json::array(
      {{{"name", "Chapter"},
        {"components", json::array({{{"type", "GameManager"},
                                     {"fields", {{"isGame", chapter}, {"allStepArr", json::array()},
                                                 {"popUICont", "UI/PopUICont"}, {"hideImg", "UI/HideImg"}}}},
                                    {{"type", "KestTouchManager"}}})}},
       {{"name", "Fade"}, {"components", json::array({{{"type", "LevelChanger"}}})}},
       {{"name", "UI"},
        {"layer", "UI"},
        {"components", json::array({{{"type", "UiRect"}}, {{"type", "Canvas"}}})},
        {"children",
         json::array({buttonObject("OptionsBtn", 560, 300, "Chapter", chapter ? "onShowOptionsWin" : "showOptionsWin"),
                      {{"name", "HideImg"}, {"layer", "UI"}, {"active", false}},
                      {{"name", "PopUICont"},
                       {"layer", "UI"},
                       {"components",
                        json::array({{{"type", "UiRect"},
                                      {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}}})}},
                      {{"name", "GameEndPanel"},
                       {"layer", "UI"},
                       {"active", false},
                       {"components", json::array({rect(0, 0, 400, 200), {{"type", "KestUIGameEnd"}, {"fields", {{"timeText", "./Time"}}}}})},
                       {"children", json::array({{{"name", "Time"},
                                                  {"layer", "UI"},
                                                  {"components", json::array({rect(0, 0, 300, 40), {{"type", "UiText"}}})}}})}}})}}});
  return {{"name", chapter ? "chapterOptions" : "SelectScene"}, {"templates", templates}, {"objects", objects}};
}

class OptionsWorld : public ::testing::Test {
 protected:
  // The same store serves the save data and the world, so both see one set of values. The game
  // types are registered before a scene is loaded, because the JSON refers to components by type
  // name.
  void SetUp() override {
    eng::log::setMinLevel(eng::log::Level::Info);
    SaveLocalData::setStore(&store_);
    world_ = std::make_unique<eng::World>(platform_, &store_);
    registerGameTypes();
  }
  // The order matters. The world goes first, while the store is still set for anything its
  // components do as they are destroyed. The store pointer is cleared before store_ itself dies,
  // and the hooks are reset because playClick holds a pointer to this fixture.
  void TearDown() override {
    world_.reset();
    SaveLocalData::setStore(nullptr);
    GameHooks::reset();
  }

  // Loads the scene (a chapter or the menu room) and lets the controller's delayed start run.
  void start(bool chapter = true) {
    ASSERT_TRUE(dir_.ok());
    ASSERT_TRUE(world_->loadSceneFile(dir_.write("options.json", optionsScene(chapter).dump(1))));
    // One frame must pass before the controller is asked for; the audio setup and the click hook
    // follow once it is known to exist.
    steps(1);
    ASSERT_NE(gm(), nullptr);
    AudioManager::Instance()->init();
    // Counting starts here, so clicks_ holds no sounds from the loading itself.
    GameHooks::playClick = [this] { ++clicks_; };
    steps(20);
  }
  void steps(int n = 1) {
    for (int i = 0; i < n; ++i) world_->step(kDt);
  }

  GameManager* gm() const { return GameManager::instance(); }
  KestData* data() const { return KestData::Instance(); }
  AudioManager* audio() const { return AudioManager::Instance(); }
  eng::SceneObject* find(const std::string& path) const { return world_->find(path); }
  // Null counts as hidden, and so does an active object under an inactive parent.
  static bool shown(const eng::SceneObject* o) { return o && o->activeInHierarchy(); }
  bool shown(const std::string& path) const { return shown(find(path)); }

  // A finger on the centre of a shown interface element, then lifted.
  void tapUi(const std::string& path) {
    // A failed ASSERT leaves this helper but not the test that called it; the message names the
    // path so the failing tap can be found.
    eng::SceneObject* o = find(path);
    ASSERT_TRUE(shown(o)) << path << " is not shown";
    tapAt(o);
  }
  void tapAt(eng::SceneObject* o) {
    ASSERT_NE(o, nullptr);
    eng::UiRect* r = o->getComponent<eng::UiRect>();
    ASSERT_NE(r, nullptr) << o->path();
    // Press and release are in separate frames, so the game sees the finger down in one step and
    // lifted in the next. The touch goes in at screen level instead of calling the handler, which
    // also tests that the element can be reached. The object is not used after the press, since a
    // tap may destroy it.
    platform_.fingers().press(1, r->screenRect().center());
    steps(1);
    platform_.fingers().release(1);
    steps(1);
  }

  // ---- the windows ----
  static inline const std::string kWin = "UI/PopUICont/OptionWin/";
  static inline const std::string kPanel = "UI/PopUICont/OptionsPanel/";
  // Null until the controller holds a window. The component is looked up on each call, so a test
  // does not keep a pointer to a closed one.
  OptionsWin* win() const { return gm()->optionsWin ? gm()->optionsWin->getComponent<OptionsWin>() : nullptr; }
  OptionsCont* panel() const { return gm()->options ? gm()->options->getComponent<OptionsCont>() : nullptr; }
  // Needs an open window: win() is not checked here.
  float winAlpha() const { return win()->cont->alpha; }
  // Opens the in-chapter window with the options button and lets it fade in.
  void openWin() {
    tapUi("UI/OptionsBtn");
    ASSERT_NE(win(), nullptr);
    // Half a second for the fade. The comparison after it is exact, so the fade must end on 1 and
    // not merely close to it.
    steps(30);
    ASSERT_EQ(winAlpha(), 1.0f);
  }
  // The options panel: from the in-chapter window in a chapter, the room's button in the menu.
  void openPanel() {
    // In a chapter the panel is reached through the window's own button, so that window must be
    // open and faded in first; the menu room has the panel one tap away.
    if (gm()->isGame) {
      openWin();
      tapUi(kWin + "Cont/OptionsBtn");
    } else {
      tapUi("UI/OptionsBtn");
    }
    ASSERT_NE(panel(), nullptr);
    steps(1);  // the panel's start fills the lists
  }
  // Inside the class this name hides the free function that builds the JSON. The panel must be
  // open, as the found object is used unchecked.
  eng::UiDropdown* dropdown(const std::string& name) const {
    return find(kPanel + name)->getComponent<eng::UiDropdown>();
  }
  // Opens a list with a finger and picks row `i` with a finger.
  void pick(const std::string& name, int i) {
    // The rows are read after the tap that opens the list. Rows count from 0, and a negative index
    // turns into a huge unsigned number, so it fails the range check too.
    tapUi(kPanel + name);
    const std::vector<eng::SceneObject*> rows = dropdown(name)->rows();
    ASSERT_LT(static_cast<std::size_t>(i), rows.size()) << name;
    tapAt(rows[static_cast<std::size_t>(i)]);
  }
  // Uses find so that asking does not add an entry to the map; a missing or null sound counts as
  // silent.
  bool uiClickPlaying() const {
    auto it = audio()->saveSnd.find("uiclick");
    return it != audio()->saveSnd.end() && it->second && it->second->playing();
  }

  vtest::LogCapture log_;  // first in, last out
  eng::MemoryStore store_;
  eng::HeadlessPlatform platform_;
  // Declared after the store and platform it is given, so it is destroyed before them.
  std::unique_ptr<eng::World> world_;
  vtest::TempFolder dir_{"options_world"};
  int clicks_ = 0;  // the controller's tap sounds
};

}  // namespace options_test
