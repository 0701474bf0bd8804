#pragma once
// Headless worlds for the scene-flow and menu-room tests: a packaged-files folder of small
// scenes written per test (the menu room "SelectScene" built from a few settings, the loading
// scene, chapter scenes), the game state's menu fields, the sounds played, the scripted pack
// service, and the loader's statics put back after each test.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/files/assets.h"
#include "engine/math/math.h"
#include "game/core/kest_data.h"
#include "game/frontend/game_asset_pack.h"
#include "game/frontend/goto_level_item.h"
#include "game/frontend/kest_localization.h"
#include "game/frontend/level_changer.h"
#include "game/frontend/load.h"
#include "game/frontend/room_door.h"
#include "game/interaction/tutorial_info.h"
#include "tests/support/fake_pack_service.h"
#include "tests/support/temp_folder.h"
#include "tests/support/workshop_fixture.h"

namespace menu_test {

using nlohmann::json;

// The chapter behind one door.
struct DoorSpec {
  std::string levelName;
  int packIndex = 0;
  int level = 1;
};

// The menu room as a test wants it.
struct MenuSpec {
  // Door 0 leads to a base-game chapter scene of the test folder; doors 1..4 to packed ones.
  std::array<DoorSpec, 5> doors{{{"chapter14", 0, 1}, {"lvl2", 1, 2}, {"lvl3", 1, 3}, {"lvl4", 2, 4}, {"lvl5", 3, 5}}};
  bool startButton = false;
  // Local Euler angles of every wing as built.
  eng::Vec3 wingStart{0, 20, 0};
};

// The wing pose of a door after it opened: turned to `angles`, or by them about its own axes.
inline eng::Quat openWingPose(bool addRotation, const eng::Vec3& start, const eng::Vec3& angles) {
  return addRotation ? eng::eulerToQuat(start) * eng::eulerToQuat(angles) : eng::eulerToQuat(angles);
}
// Two rotations within a tenth of a degree of each other.
inline bool samePose(const eng::Quat& a, const eng::Quat& b) {
  return std::abs(glm::dot(glm::normalize(a), glm::normalize(b))) > std::cos(glm::radians(0.05f));
}

inline json plainScene(const std::string& name) {
  return {{"name", name}, {"objects", json::array({{{"name", name + "Marker"}}})}};
}

// The loading scene: the loader and a fade without an animator.
inline json loadScene() {
  return {{"name", "Load"},
          {"objects", json::array({{{"name", "Loader"},
                                    {"components", json::array({{{"type", "Load"}}, {{"type", "LevelChanger"}}})}}})}};
}

inline json menuScene(const MenuSpec& layout) {
  const json wingRot = {layout.wingStart.x, layout.wingStart.y, layout.wingStart.z};
  json doors = json::array();
  json doorPaths = json::array();
  for (int i = 0; i < 5; ++i) {
    const DoorSpec& d = layout.doors[static_cast<std::size_t>(i)];
    const std::string name = "Door" + std::to_string(i);
    doorPaths.push_back("./" + name);
    json fields = {{"allActionItem", {"./Entry"}}, {"allGotoRoomPart", {"./Inside"}}};
    json children = json::array();
    if (i == 0) {
      fields["door"] = "./Panel";
      children.push_back({{"name", "Panel"}});
    } else {
      fields["curLvlIndex"] = i;
      fields["leftDoor"] = "./Left";
      fields["rightDoor"] = "./Right";
      children.push_back({{"name", "Left"}, {"transform", {{"rotation", wingRot}}}});
      children.push_back({{"name", "Right"}, {"transform", {{"rotation", wingRot}}}});
    }
    children.push_back({{"name", "Entry"},
                        {"collider", {{"type", "box"}}},
                        {"components",
                         {{{"type", "GotoLevelItem"},
                           {"fields", {{"level", d.level}, {"levelName", d.levelName}, {"packIndex", d.packIndex}}}}}}});
    children.push_back({{"name", "Inside"},
                        {"transform", {{"position", {0, 0, 1}}}},
                        {"components", {{{"type", "BaseRoomPart"}}}}});
    const std::string type = i == 0 ? "Room000" : "Room00" + std::to_string(i);
    doors.push_back({{"name", name},
                     {"transform", {{"position", {4.0 * (i - 2), 0, 8}}}},
                     {"collider", {{"type", "box"}}},
                     {"components", {{{"type", type}, {"fields", fields}}}},
                     {"children", children}});
  }
  json hall = {{"name", "Hall"},
               {"transform", {{"position", {0, 0, 4}}}},
               {"collider", {{"type", "box"}}},
               {"components", {{{"type", "Room00"}, {"fields", {{"allGotoRoomPart", doorPaths}}}}}},
               {"children", doors}};
  json title = {{"name", "Title"},
                {"layer", "UI"},
                {"active", false},
                {"components", {{{"type", "UiRect"}}, {{"type", "UiImage"}, {"fields", {{"color", {1, 1, 1, 0}}}}}}},
                {"children",
                 {{{"name", "Logo"},
                   {"layer", "UI"},
                   {"components",
                    {{{"type", "UiRect"}}, {{"type", "UiImage"}, {"fields", {{"color", {1, 1, 1, 0}}}}}}}}}}};
  json start = {{"name", "Start"}, {"layer", "UI"}, {"active", false}, {"components", {{{"type", "UiRect"}}}}};
  json guide = {{"name", "Guide"},
                {"layer", "UI"},
                {"components", {{{"type", "UiRect"}}, {{"type", "TutorialInfo"}}}}};
  json ui = {{"name", "UI"},
             {"layer", "UI"},
             {"components", {{{"type", "Canvas"}}}},
             {"children", {title, start, guide}}};
  json objects = json::array();
  objects.push_back({{"name", "Menu"},
                     {"components",
                      {{{"type", "KestRoomManager"}, {"fields", {{"initRoom", "Entrance"}}}}, {{"type", "LevelChanger"}}}}});
  objects.push_back({{"name", "CameraRig"},
                     {"components",
                      {{{"type", "KestCamerManager"},
                        {"fields",
                         {{"camTransform", "./MainCamera"}, {"tar", "CameraTar"}, {"tarCam", "CameraTar/CameraTarCam"}}}}}},
                     {"children", {{{"name", "MainCamera"}, {"components", {{{"type", "Camera"}, {"fields", {{"isMain", true}}}}}}}}}});
  objects.push_back({{"name", "CameraTar"}, {"children", {{{"name", "CameraTarCam"}}}}});
  objects.push_back(ui);
  objects.push_back({{"name", "An0"}, {"active", false}});
  objects.push_back({{"name", "An1"}, {"active", false}});
  objects.push_back({{"name", "Entrance"},
                     {"components",
                      {{{"type", "InitRoom0"},
                        {"fields",
                         {{"id", "0"},
                          {"allGotoRoomPart", {"./Hall"}},
                          {"uiCont", "UI/Title"},
                          {"btnCont", "UI/Start"},
                          {"an0", "An0"},
                          {"an1", "An1"}}}}}},
                     {"children", {hall}}});
  if (layout.startButton)
    objects.push_back({{"name", "StartBtn"},
                       {"transform", {{"position", {0, 0, 2}}}},
                       {"collider", {{"type", "box"}}},
                       {"components",
                        {{{"type", "StartPlayGameBtn"},
                          {"fields",
                           {{"firstRoom", "Entrance/Hall"},
                            {"uiCont", "UI/Title"},
                            {"btnCont", "UI/Start"},
                            {"an0", "An0"},
                            {"an1", "An1"}}}}}}});
  return {{"name", "SelectScene"}, {"objects", objects}};
}

class MenuWorldTest : public vtest::WorkshopFixture {
 protected:
  void SetUp() override {
    WorkshopFixture::SetUp();
    ASSERT_TRUE(dir_.ok());
    oldRoot_ = eng::assets::root();
    // The guide texts come from the game's own tables.
    KestLocalization::Instance()->setTableFolder((std::filesystem::path(oldRoot_) / "allLan").string());
    std::filesystem::create_directories(dir_.path() + "/assets/scenes");
    // The scenes' shared template files are the game's.
    std::error_code linked;
    std::filesystem::create_directory_symlink(oldRoot_ + "/scenes/shared", dir_.path() + "/assets/scenes/shared", linked);
    ASSERT_FALSE(linked) << linked.message();
    eng::assets::setRoot(dir_.path() + "/assets");
    GameHooks::playSound = [this](const std::string& name) { sounds_.push_back(name); };
    resetStatics();
    writeScene("chapter14", plainScene("chapter14"));
  }
  void TearDown() override {
    WorkshopFixture::TearDown();
    eng::assets::setRoot(oldRoot_);
    GameAssetPack::setService(nullptr);
    resetStatics();
  }
  static void resetStatics() {
    Load::SceneName = "lvl0";
    Load::SceneIndex = 0;
    Load::packIndex = 0;
    TutorialInfo::infoArr.clear();
  }

  void writeScene(const std::string& name, const json& doc) { dir_.write("assets/scenes/" + name + ".json", doc.dump(1)); }

  // The pack service, with the packs on the machine and the scenes each pack's bundle holds,
  // in place before the pack manager starts; its record starts after the start.
  vtest::FakePackService& usePacks(const std::set<std::string>& present = {},
                                   const std::map<std::string, std::vector<std::string>>& bundles = {}) {
    packs_ = std::make_shared<vtest::FakePackService>();
    for (const std::string& p : present) packs_->setPresent(p);
    for (auto& [pack, scenes] : bundles) packs_->setBundle(pack, vtest::MemoryBundle::withScenes(pack, scenes));
    GameAssetPack::setService(packs_);
    GameAssetPack::Instance()->init();
    steps(1);
    packs_->calls.clear();
    return *packs_;
  }
  // The packs the service was asked to retrieve or remove since the start, in order.
  std::vector<std::string> packCalls(const std::string& what) const {
    std::vector<std::string> out;
    if (!packs_) return out;
    for (const std::string& c : packs_->calls)
      if (c.rfind(what + " ", 0) == 0) out.push_back(c.substr(what.size() + 1));
    return out;
  }

  KestData* data() const { return KestData::Instance(); }
  // The game state's menu fields, as a finished or fresh run leaves them.
  void setState(int maxLevel, bool needShowOpenLvl, int isTStep = 10) {
    data()->maxLevel = maxLevel;
    data()->needShowOpenLvl = needShowOpenLvl;
    data()->isTStep = isTStep;
  }

  // Loads the menu room and runs it until the initial room has been turned on.
  void openMenu(const MenuSpec& layout = {}) {
    writeScene("SelectScene", menuScene(layout));
    ASSERT_TRUE(world_->loadScene("SelectScene"));
    steps(1);
    ASSERT_NE(rm(), nullptr);
    for (int i = 0; i < 60 && rm()->isInvoking("doSaveStep"); ++i) steps(1);
    ASSERT_FALSE(rm()->isInvoking("doSaveStep"));
  }

  BaseRoomPart* entrance() const { return part("0"); }
  BaseRoomPart* hall() const { return part("0_0"); }
  BaseRoomPart* door(int i) const { return part("0_0_" + std::to_string(i)); }
  BaseRoomPart* inside(int i) const { return part("0_0_" + std::to_string(i) + "_0"); }
  GotoLevelItem* entryOf(int i) const { return doorEntryOf(door(i)); }
  RoomDoor* wingDoor(int i) const { return dynamic_cast<RoomDoor*>(door(i)); }
  eng::Quat wing(int i, const char* side) const { return find("Entrance/Hall/Door" + std::to_string(i) + "/" + side)->localRotation(); }
  // Active in the hierarchy (find() sees only those).
  bool shown(const std::string& path) const { return find(path) != nullptr; }
  // The part the camera is in or moving to.
  BaseRoomPart* camPart() const { return rig() ? rig()->curRoom.get() : nullptr; }
  int soundCount(const std::string& name) const {
    int n = 0;
    for (auto& s : sounds_) n += s == name;
    return n;
  }

  vtest::TempFolder dir_{"menu_test"};
  std::string oldRoot_;
  std::vector<std::string> sounds_;
  std::shared_ptr<vtest::FakePackService> packs_;
};

}  // namespace menu_test
